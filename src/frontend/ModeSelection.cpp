#include "frontend/ModeSelection.h"

namespace nextstop {

void ModeSelection::Start() {}
void ModeSelection::checkLanguaege() {}
void ModeSelection::FreeMode() {}
void ModeSelection::CareerMode() {}
void ModeSelection::Back() {}
void ModeSelection::checkLockss() {}

void ModeSelection::describe(Describe<ModeSelection>& d) {
    d.base<Behaviour>();
    d.field("FreeModeText", &ModeSelection::FreeModeText);
    d.field("CarrerModeText", &ModeSelection::CarrerModeText);
    d.field("BonusModeTxt1", &ModeSelection::BonusModeTxt1);
    d.field("bonusLock", &ModeSelection::bonusLock);
    d.staticField("instance", &ModeSelection::instance);
    d.method("checkLockss", &ModeSelection::checkLockss);
    d.method("checkLanguaege", &ModeSelection::checkLanguaege);
    d.method("FreeMode", &ModeSelection::FreeMode);
    d.method("CareerMode", &ModeSelection::CareerMode);
    d.method("Back", &ModeSelection::Back);
}

}  // namespace nextstop
