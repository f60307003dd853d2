#include "frontend/MainMenu.h"

#include <utility>

#include "frontend/ModeSelection.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "state/LevelNames.h"

namespace nextstop {

namespace {

bool networkReachable() {
    NetworkReachability n = Application::internetReachability();
    return n == NetworkReachability::ReachableViaLocalAreaNetwork ||
           n == NetworkReachability::ReachableViaCarrierDataNetwork;
}

void restartTween(const Ref<GameObject>& image) { Ref<Tween>(image->GetComponent<Tween>())->Restart(); }

}  // namespace

void MainMenu::Start() {
    instance = this;
    Time::timeScale = 1.f;
    english = true;
    chines = false;
    // No quit panel is open at start. A 1 left behind by a killed app would otherwise keep
    // the back key from ever offering to quit again.
    PlayerPrefs::SetInt("quit", 0);

    timer = kOpeningSeconds;
    isLoad = true;
    loading->SetActive(true);
    StartCoroutine(loadingRoutine());

    if (PlayerPrefs::GetInt("lvlst") == 0) {
        GameAnalytics::get().GameStart();
        PlayerPrefs::SetInt("lvlst", 1);
    }
}

// The back key offers to quit, once per opening of the panel, and only with a network.
void MainMenu::Update() {
    // The network is asked last: only a frame in which the key could open the panel needs it.
    if (Input::GetKey(Key::Escape) && PlayerPrefs::GetInt("quit") == 0 && networkReachable()) {
        PlayerPrefs::SetInt("quit", 1);
        loadingQuitAdPannel->SetActive(true);
    }
}

void MainMenu::Play() {
    truckPanel->SetActive(true);
    mainPanel->SetActive(false);
    platform->SetActive(true);
    customAdPanel->SetActive(false);
}

void MainMenu::setting() {
    settingPanel->SetActive(true);
    restartTween(controlImg);
    customAdPanel->SetActive(false);
}

void MainMenu::notsetting() {
    settingPanel->SetActive(false);
    customAdPanel->SetActive(true);
}

void MainMenu::SelectLanguage() {
    languagePanel->SetActive(true);
    restartTween(languageImg);
    customAdPanel->SetActive(false);
}

void MainMenu::closeLanguage() {
    languagePanel->SetActive(false);
    customAdPanel->SetActive(true);
}

// The quit button leaves "quit" alone: only the back key marks the panel as open.
void MainMenu::openQuitPanel() { loadingQuitAdPannel->SetActive(true); }

void MainMenu::yes() {
    PlayerPrefs::SetInt("quit", 0);
    Application::Quit();
}

void MainMenu::no() {
    loadingQuitAdPannel->SetActive(false);
    PlayerPrefs::SetInt("quit", 0);
}

void MainMenu::EngleshSelected() {
    english = true;
    chines = false;
    languagePanel->SetActive(false);
    customAdPanel->SetActive(true);
    applyLanguageToModeLabels();
}

void MainMenu::ChinesSelected() {
    chines = true;
    english = false;
    languagePanel->SetActive(false);
    applyLanguageToModeLabels();
    customAdPanel->SetActive(true);
}

// Before the mode chooser of this scene has started, its own start picks the language up;
// the reference of an earlier scene's chooser reads empty.
void MainMenu::applyLanguageToModeLabels() {
    if (ModeSelection::instance) ModeSelection::instance->checkLanguaege();
}

void MainMenu::levelLoading() {
    isLoad = true;
    timer = kLevelLoadingSeconds;
    loading->SetActive(true);
    StartCoroutine(levelLoadingRoutine());
}

// The interstitial is asked for at the press; the countdown does not wait for it.
void MainMenu::customLevelLoading(const std::string& name) {
    isLoad = true;
    timer = kLevelLoadingSeconds;
    loading->SetActive(true);
    Advertising::get().ShowInterstitial();
    StartCoroutine(customLevelLoadingRoutine(name));
}

void MainMenu::RateUs() { openOrWarn(Settings::text("storeDetailsAddress") + Application::identifier()); }
void MainMenu::moreGames() { openOrWarn(Settings::text("developerPageAddress")); }
void MainMenu::privacyPolicy() { openOrWarn(Settings::text("privacyPolicyAddress")); }

// A designer's link goes out as it is, network or not.
void MainMenu::OpenGameLink(const std::string& link) { Application::OpenURL(link); }

void MainMenu::openOrWarn(const std::string& address) {
    if (networkReachable()) {
        Application::OpenURL(address);
        return;
    }
    // A warning already showing keeps its one pending hide.
    if (warningImg->activeInHierarchy()) return;
    warningImg->SetActive(true);
    Invoke("closeWarning", kWarningSeconds);
}

Routine MainMenu::loadingRoutine() {
    return countDown([this] {
        loading->SetActive(false);
        mainPanel->SetActive(true);
        customAdPanel->SetActive(true);
        Advertising::get().ShowSmallBanner();
    });
}

Routine MainMenu::levelLoadingRoutine() {
    return countDown([] { SceneManager::LoadScene("FreeMode"); });
}

Routine MainMenu::customLevelLoadingRoutine(std::string name) {
    return countDown([name = std::move(name)] { SceneManager::LoadScene(name); });
}

// Counts `timer` down in scaled time, a step a frame, so it stands still at time scale 0.
// The three countdowns share `timer` and `isLoad`.
Routine MainMenu::countDown(std::function<void()> finish) {
    for (;;) {
        timer -= Time::deltaTime;
        if (timer <= 0) {
            finish();
            isLoad = false;
        }
        if (!isLoad) co_return;
        co_await WaitForSeconds{0.001f};
    }
}

void MainMenu::DoIt() { SceneManager::LoadScene(kFrontEndScene); }

void MainMenu::closeWarning() { warningImg->SetActive(false); }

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
