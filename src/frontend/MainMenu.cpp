#include "frontend/MainMenu.h"

namespace nextstop {

void MainMenu::Start() {}
void MainMenu::Update() {}
void MainMenu::Play() {}
void MainMenu::setting() {}
void MainMenu::notsetting() {}
void MainMenu::SelectLanguage() {}
void MainMenu::closeLanguage() {}
void MainMenu::openQuitPanel() {}
void MainMenu::yes() {}
void MainMenu::no() {}
void MainMenu::EngleshSelected() {}
void MainMenu::ChinesSelected() {}
void MainMenu::levelLoading() {}
void MainMenu::customLevelLoading(const std::string&) {}
void MainMenu::RateUs() {}
void MainMenu::moreGames() {}
void MainMenu::privacyPolicy() {}
void MainMenu::OpenGameLink(const std::string&) {}
Routine MainMenu::loadingRoutine() { co_return; }
Routine MainMenu::levelLoadingRoutine() { co_return; }
Routine MainMenu::customLevelLoadingRoutine(std::string) { co_return; }
void MainMenu::DoIt() {}
void MainMenu::closeWarning() {}

void MainMenu::describe(Describe<MainMenu>& d) {
    d.base<Behaviour>();
    d.staticField("english", &MainMenu::english);
    d.staticField("chines", &MainMenu::chines);
    d.staticField("instance", &MainMenu::instance);
    d.field("loading", &MainMenu::loading);
    d.field("languagePanel", &MainMenu::languagePanel);
    d.field("settingPanel", &MainMenu::settingPanel);
    d.field("truckPanel", &MainMenu::truckPanel);
    d.field("mainPanel", &MainMenu::mainPanel);
    d.field("modePanel", &MainMenu::modePanel);
    d.field("levelPanel", &MainMenu::levelPanel);
    d.field("customAdPanel", &MainMenu::customAdPanel);
    d.field("controlImg", &MainMenu::controlImg);
    d.field("languageImg", &MainMenu::languageImg);
    d.field("modeImg", &MainMenu::modeImg);
    d.field("levelImg", &MainMenu::levelImg);
    d.field("warningImg", &MainMenu::warningImg);
    d.field("platform", &MainMenu::platform);
    d.field("timer", &MainMenu::timer);
    d.field("loadingQuitAdPannel", &MainMenu::loadingQuitAdPannel);
    d.field("isLoad", &MainMenu::isLoad);
    d.method("Play", &MainMenu::Play);
    d.method("setting", &MainMenu::setting);
    d.method("notsetting", &MainMenu::notsetting);
    d.method("SelectLanguage", &MainMenu::SelectLanguage);
    d.method("closeLanguage", &MainMenu::closeLanguage);
    d.method("openQuitPanel", &MainMenu::openQuitPanel);
    d.method("yes", &MainMenu::yes);
    d.method("no", &MainMenu::no);
    d.method("EngleshSelected", &MainMenu::EngleshSelected);
    d.method("ChinesSelected", &MainMenu::ChinesSelected);
    d.method("levelLoading", &MainMenu::levelLoading);
    d.method("customLevelLoading", &MainMenu::customLevelLoading);
    d.method("RateUs", &MainMenu::RateUs);
    d.method("moreGames", &MainMenu::moreGames);
    d.method("privacyPolicy", &MainMenu::privacyPolicy);
    d.method("OpenGameLink", &MainMenu::OpenGameLink);
    d.method("DoIt", &MainMenu::DoIt);
    d.method("closeWarning", &MainMenu::closeWarning);
}

}  // namespace nextstop
