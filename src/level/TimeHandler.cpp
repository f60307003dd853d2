#include "level/TimeHandler.h"

#include <string>

#include "level/GuiManager.h"
#include "level/LevelOutcome.h"
#include "level/levelFail.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"

namespace nextstop {

void TimeHandler::Start() {
    Time::timeScale = 1.f;
    StartCoroutine(runTimer());
}

// Scaled waits, so the clock holds while the level is paused or completed.
Routine TimeHandler::runTimer() {
    for (;;) {
        co_await WaitForSeconds{1.f};
        // A completed level keeps the time it was completed in.
        if (LevelOutcome::completed) {
            StopAllCoroutines();
            co_return;
        }
        secnds -= 1;
        if (secnds == 0) {
            // A full minute reads as 60 seconds of the minute below.
            mints -= 1;
            secnds = 60;
        }
        if (mints < 0) {
            LevelOutcome::runOutOfTime();
            holdBus();
            LevelFail->SetActive(true);
            levelFail::wheelGui = true;
            StopAllCoroutines();
            co_return;  // the clock keeps its last reading, 0:1
        }
        timerTxt->text = std::to_string(mints) + ":" + std::to_string(secnds);
    }
}

// Out of time the bus stays where it is, as a fail volume holds it: nothing the stop
// controller or a respawn does afterwards may put it back on the road under the fail panel.
void TimeHandler::holdBus() {
    GuiManager* hud = GuiManager::instance.get();
    if (!hud || hud->currentIndex < 0 || hud->currentIndex >= static_cast<int32_t>(hud->trucks.size())) return;
    if (GameObject* bus = hud->trucks[hud->currentIndex].get())
        if (auto* body = bus->GetComponent<Rigidbody>()) body->isKinematic = true;
}

void TimeHandler::describe(Describe<TimeHandler>& d) {
    d.base<Behaviour>();
    d.field("mints", &TimeHandler::mints);
    d.field("secnds", &TimeHandler::secnds);
    d.field("timerTxt", &TimeHandler::timerTxt);
    d.field("LevelFail", &TimeHandler::LevelFail);
    d.method("runTimer", &TimeHandler::runTimer);
}

}  // namespace nextstop
