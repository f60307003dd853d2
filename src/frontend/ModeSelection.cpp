#include "frontend/ModeSelection.h"

#include "frontend/MainMenu.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Tween.h"

namespace nextstop {

void ModeSelection::Start() {
    instance = this;
    // The badge and labels settle a moment after the panel first shows.
    Invoke("checkLockss", kSettleSeconds);
    Invoke("checkLanguaege", kSettleSeconds);
}

// English is tested first, so it wins when both flags are set; with neither, the designer's
// labels stay.
void ModeSelection::checkLanguaege() {
    if (MainMenu::english) {
        FreeModeText->text = "Bonus Mode";
        CarrerModeText->text = "Career Mode";
        BonusModeTxt1->text = "Bonus Mode";
    } else if (MainMenu::chines) {
        FreeModeText->text = "自由模式";
        CarrerModeText->text = "职业模式";
        BonusModeTxt1->text = "自由模式";
    }
}

// The badge over the button is what keeps a locked bonus mode from being chosen.
void ModeSelection::FreeMode() { MainMenu::instance->levelLoading(); }

void ModeSelection::CareerMode() {
    MainMenu& menu = *MainMenu::instance;
    menu.levelPanel->SetActive(true);
    Ref<Tween>(menu.levelImg->GetComponent<Tween>())->Restart();
    menu.modePanel->SetActive(false);
    menu.customAdPanel->SetActive(false);
}

void ModeSelection::Back() {
    MainMenu& menu = *MainMenu::instance;
    menu.truckPanel->SetActive(true);
    menu.modePanel->SetActive(false);
    menu.platform->SetActive(true);
}

// The bonus mode opens with level 4.
void ModeSelection::checkLockss() { bonusLock->SetActive(PlayerPrefs::GetInt("Lock4") != 1); }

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
