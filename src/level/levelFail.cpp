#include "level/levelFail.h"

#include "level/GuiManager.h"
#include "level/LevelOutcome.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "state/LevelNames.h"

namespace nextstop {

// With several fail volumes the one created last is the one walkers and the HUD reach.
void levelFail::Awake() { instance = this; }

void levelFail::Start() {
    slider = false;
    once = false;
    fillImage->fillAmount = 0.f;
    wheelGui = true;
    contFail = true;
}

void levelFail::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    if (LevelOutcome::completed) return;  // a completed level cannot be failed any more
    GuiManager& hud = *GuiManager::instance;
    // Kinematic stops the bus where it is and takes it out of the simulation.
    Ref<Rigidbody> body = hud.trucks.at(hud.currentIndex)->GetComponent<Rigidbody>();
    body->isKinematic = true;
    callRespawn();
    wheelGui = false;
}

void levelFail::callRespawn() {
    if (LevelOutcome::completed) return;
    slider = true;
    respawnPannel->SetActive(true);
    Advertising::get().HideSmallBanner();
}

void levelFail::Update() {
    if (LevelOutcome::completed) return;  // the bar holds and the fail panel stays shut
    // Every volume adds to the bar it references, so volumes sharing a bar fill it faster.
    if (slider && !GuiManager::undoRes) fillImage->fillAmount += kFillRate * Time::deltaTime;
    // Tested whether or not the bar runs: a bar another volume filled counts here too.
    if (fillImage->fillAmount == 1.f && contFail) {
        slider = false;
        respawnPannel->SetActive(false);
        levelFailPainel->SetActive(true);
        once = true;
        Log::Info("slider full");
        contFail = false;
        Advertising::get().HideSmallBanner();
        Advertising::get().ShowLargeBanner();
    }
}

void levelFail::checkAnalytics() {
    if (auto level = levelNumberOf(World::current().sceneName())) GameAnalytics::get().LevelFail(*level);
}

void levelFail::describe(Describe<levelFail>& d) {
    d.base<Behaviour>();
    d.field("respawnPannel", &levelFail::respawnPannel);
    d.field("levelFailPainel", &levelFail::levelFailPainel);
    d.field("fillImage", &levelFail::fillImage);
    d.field("contFail", &levelFail::contFail);
    d.staticField("instance", &levelFail::instance);
    d.staticField("slider", &levelFail::slider);
    d.staticField("once", &levelFail::once);
    d.staticField("wheelGui", &levelFail::wheelGui);
    d.method("callRespawn", &levelFail::callRespawn);
    d.method("checkAnalytics", &levelFail::checkAnalytics);
}

}  // namespace nextstop
