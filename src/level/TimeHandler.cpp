#include "level/TimeHandler.h"

#include <string>

#include "level/levelFail.h"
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
        secnds -= 1;
        if (secnds == 0) {
            // A full minute reads as 60 seconds of the minute below.
            mints -= 1;
            secnds = 60;
        }
        if (mints < 0) {
            LevelFail->SetActive(true);
            levelFail::wheelGui = true;
            StopAllCoroutines();
            co_return;  // the clock keeps its last reading, 0:1
        }
        timerTxt->text = std::to_string(mints) + ":" + std::to_string(secnds);
    }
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
