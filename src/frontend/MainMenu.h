#pragma once
// The front end's controller: the opening loading screen, the panels of the main menu and
// the quit offer, the loading countdowns into a level or the bonus mode, the language
// buttons and the outside links.

#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class MainMenu : public Behaviour {
public:
    static constexpr float kOpeningSeconds = 4.f;
    static constexpr float kLevelLoadingSeconds = 3.f;
    static constexpr float kWarningSeconds = 1.5f;

    static inline bool english = false;
    static inline bool chines = false;
    static inline Ref<MainMenu> instance;

    Ref<GameObject> loading;
    Ref<GameObject> languagePanel;
    Ref<GameObject> settingPanel;
    Ref<GameObject> truckPanel;
    Ref<GameObject> mainPanel;
    Ref<GameObject> modePanel;
    Ref<GameObject> levelPanel;
    Ref<GameObject> customAdPanel;
    Ref<GameObject> controlImg;
    Ref<GameObject> languageImg;
    Ref<GameObject> modeImg;
    Ref<GameObject> levelImg;
    Ref<GameObject> warningImg;
    Ref<GameObject> platform;
    float timer = 0;
    Ref<GameObject> loadingQuitAdPannel;
    bool isLoad = false;

    void Start() override;
    void Update() override;

    // Panels and the quit offer.
    void Play();
    void setting();
    void notsetting();
    void SelectLanguage();
    void closeLanguage();
    void openQuitPanel();
    void yes();
    void no();

    // Language.
    void EngleshSelected();
    void ChinesSelected();

    // Loading countdowns.
    void levelLoading();
    void customLevelLoading(const std::string& name);

    // Outside links.
    void RateUs();
    void moreGames();
    void privacyPolicy();
    void OpenGameLink(const std::string& link);

    static void describe(Describe<MainMenu>& d);

private:
    Routine loadingRoutine();
    Routine levelLoadingRoutine();
    Routine customLevelLoadingRoutine(std::string name);
    void DoIt();
    void closeWarning();

    // The shared step of every loading countdown; `finish` runs when the time is up.
    Routine countDown(std::function<void()> finish);
    // A main-menu link: the browser with the network, otherwise the warning.
    void openOrWarn(const std::string& address);
    void applyLanguageToModeLabels();
};

}  // namespace nextstop
