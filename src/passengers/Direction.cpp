#include "passengers/Direction.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace nextstop {

void Direction::Awake() { hideArrows(); }

void Direction::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    Ref<GameObject> shown;
    switch (cubeno) {
        case 1: shown = straightarr; break;
        case 2: shown = leftarr; break;
        case 3: shown = rightarr; break;
        case 4: shown = backarr; break;
        default: return;  // no arrow of ours: nothing shown, the volume stays
    }
    shown->SetActive(true);
    // A second entry schedules again, but the first call takes the volume and its calls away.
    Invoke("destroyarr", kShowSeconds);
}

void Direction::destroyarr() {
    Destroy(&gameObject());
    // Every arrow goes, also one that a later volume has just shown.
    hideArrows();
}

void Direction::hideArrows() {
    leftarr->SetActive(false);
    rightarr->SetActive(false);
    straightarr->SetActive(false);
    backarr->SetActive(false);
}

void Direction::describe(Describe<Direction>& d) {
    d.base<Behaviour>();
    d.field("leftarr", &Direction::leftarr);
    d.field("rightarr", &Direction::rightarr);
    d.field("straightarr", &Direction::straightarr);
    d.field("backarr", &Direction::backarr);
    d.field("cubeno", &Direction::cubeno);
    d.method("destroyarr", &Direction::destroyarr);
}

}  // namespace nextstop
