#include "hud/FailWatch.h"

#include "hud/FailProbe.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace nextstop {

namespace {
void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

// After the HUD's creation has left the chosen bus alone active.
void FailWatch::Start() {
    for (GameObject* bus : World::current().FindGameObjectsWithTag("Player"))
        bus->AddComponent<FailProbe>()->watch = this;
}

// In the frame the offer opens: the volumes' events come before every behaviour's frame step.
void FailWatch::Update() {
    const GameObject* panel = respawnPanel.get();
    if (!panel || !panel->activeSelf()) return;
    const bool walker = offerCause_ == FailCause::Walker;
    setShown(roadTitle, !walker);
    setShown(walkerTitle, walker);
}

void FailWatch::describe(Describe<FailWatch>& d) {
    d.base<Behaviour>();
    d.field("respawnPanel", &FailWatch::respawnPanel);
    d.field("roadTitle", &FailWatch::roadTitle);
    d.field("walkerTitle", &FailWatch::walkerTitle);
}

}  // namespace nextstop
