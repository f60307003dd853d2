#include "level/GuiManager.h"

namespace nextstop {

void GuiManager::Awake() {}
void GuiManager::Start() {}
void GuiManager::Pause() {}
void GuiManager::Resume() {}
void GuiManager::Restart() {}
void GuiManager::mainMenu() {}
void GuiManager::Next() {}
void GuiManager::setting() {}
void GuiManager::BackPressed() {}
void GuiManager::music() {}
void GuiManager::Respwan() {}
void GuiManager::Reward() {}
void GuiManager::Undorespawn() {}
void GuiManager::checkAnalytics() {}
Routine GuiManager::ret() { co_return; }
void GuiManager::keepMusicGoing() {}

void GuiManager::describe(Describe<GuiManager>& d) {
    d.base<Behaviour>();
    d.field("PausePanel", &GuiManager::PausePanel);
    d.field("settingpanel", &GuiManager::settingpanel);
    d.field("pauseImg", &GuiManager::pauseImg);
    d.field("loadingImg", &GuiManager::loadingImg);
    d.field("customAdsPanel", &GuiManager::customAdsPanel);
    d.field("trucks", &GuiManager::trucks);
    d.field("changeBtnColors", &GuiManager::changeBtnColors);
    d.field("song1", &GuiManager::song1);
    d.field("song2", &GuiManager::song2);
    d.field("currentIndex", &GuiManager::currentIndex);
    d.staticField("instance", &GuiManager::instance);
    d.staticField("steer", &GuiManager::steer);
    d.staticField("isControl", &GuiManager::isControl);
    d.staticField("undoRes", &GuiManager::undoRes);
    d.method("Pause", &GuiManager::Pause);
    d.method("Resume", &GuiManager::Resume);
    d.method("Restart", &GuiManager::Restart);
    d.method("mainMenu", &GuiManager::mainMenu);
    d.method("Next", &GuiManager::Next);
    d.method("setting", &GuiManager::setting);
    d.method("BackPressed", &GuiManager::BackPressed);
    d.method("music", &GuiManager::music);
    d.method("Respwan", &GuiManager::Respwan);
    d.method("Reward", &GuiManager::Reward);
    d.method("Undorespawn", &GuiManager::Undorespawn);
    d.method("checkAnalytics", &GuiManager::checkAnalytics);
    d.method("ret", &GuiManager::ret);
}

}  // namespace nextstop
