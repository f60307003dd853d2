#include "frontend/LanguageFCUK.h"

namespace nextstop {

void LanguageFCUK::Start() {}

void LanguageFCUK::describe(Describe<LanguageFCUK>& d) {
    d.base<Behaviour>();
    d.field("Pause", &LanguageFCUK::Pause);
    d.field("Over", &LanguageFCUK::Over);
    d.field("Complete", &LanguageFCUK::Complete);
    d.field("restart", &LanguageFCUK::restart);
    d.field("main", &LanguageFCUK::main);
    d.field("resume", &LanguageFCUK::resume);
    d.field("Next", &LanguageFCUK::Next);
    d.field("restart1", &LanguageFCUK::restart1);
    d.field("restart2", &LanguageFCUK::restart2);
    d.field("mainMenu1", &LanguageFCUK::mainMenu1);
    d.field("mainMenu2", &LanguageFCUK::mainMenu2);
}

}  // namespace nextstop
