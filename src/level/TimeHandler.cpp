#include "level/TimeHandler.h"

namespace nextstop {

void TimeHandler::Start() {}
Routine TimeHandler::runTimer() { co_return; }

void TimeHandler::describe(Describe<TimeHandler>& d) {
    d.base<Behaviour>();
    d.field("mints", &TimeHandler::mints);
    d.field("secnds", &TimeHandler::secnds);
    d.field("timerTxt", &TimeHandler::timerTxt);
    d.field("LevelFail", &TimeHandler::LevelFail);
    d.method("runTimer", &TimeHandler::runTimer);
}

}  // namespace nextstop
