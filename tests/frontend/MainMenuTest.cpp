/*
 * Drives the MainMenu controller through its scene: the opening loading screen, the countdowns
 * into a level or the bonus mode, the back key with its quit panel, and the buttons that switch
 * panels. The tests act through button presses, the held key, saved keys or direct calls, let time
 * run, and then look at panels, scene name, adverts and events. Most waits are checked shortly
 * before and shortly after they end. Saved keys outlive a new world, which is how a restart of the
 * app is played.
 */
#include "frontend/MainMenu.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MainMenuFixture.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace nextstop::testing {
namespace {

using Strings = std::vector<std::string>;

// --- the opening loading screen ---------------------------------------------------------------

class MainMenuOpening : public MainMenuFixture {
protected:
    void expectLoadingScreen() {
        EXPECT_TRUE(shown("Loading"));
        EXPECT_FALSE(shown("MainPanel"));
        EXPECT_FALSE(shown("PromoPanel"));
        EXPECT_TRUE(menu().isLoad);
    }
    void expectMainMenu() {
        EXPECT_FALSE(shown("Loading"));
        EXPECT_TRUE(shown("MainPanel"));
        EXPECT_TRUE(shown("PromoPanel"));
        EXPECT_FALSE(menu().isLoad);
    }
};

TEST_F(MainMenuOpening, LoadingScreenForFourSecondsThenMenuPromotionAndBanner) {
    load();
    // The static reference must name the component of the scene just loaded.
    EXPECT_EQ(MainMenu::instance.get(), &menu());
    expectLoadingScreen();
    runSeconds(3.8);
    expectLoadingScreen();
    // The banner must not be asked for while the loading screen still shows.
    EXPECT_EQ(ads(), Strings{});
    runSeconds(0.3);
    expectMainMenu();
    EXPECT_EQ(ads(), Strings{"small_banner_show"});
    runSeconds(2);
    // Reading the adverts clears them, so an empty list here means the banner was not asked for a
    // second time.
    EXPECT_EQ(ads(), Strings{});
}

TEST_F(MainMenuOpening, EveryStartShowsItAgainAtTimeScaleOne) {
    enterFrontEnd();
    load("Level1");
    Time::timeScale = 0;  // as a paused level leaves it
    load();
    // The countdown runs in game time, so a scale left at 0 would hold the loading screen forever.
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(MainMenu::instance.get(), &menu());
    expectLoadingScreen();
    runSeconds(3.8);
    expectLoadingScreen();
    runSeconds(0.3);
    expectMainMenu();
    EXPECT_EQ(ads(), Strings{"small_banner_show"});
}

TEST_F(MainMenuOpening, EnglishAgainAtEveryStart) {
    struct Flags {
        bool english, chines;
    };
    // The one pair left out, English alone, is already the result and would prove nothing.
    for (Flags before : {Flags{false, true}, Flags{false, false}, Flags{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "english " << before.english << ", chines " << before.chines);
        MainMenu::english = before.english;
        MainMenu::chines = before.chines;
        load();
        EXPECT_TRUE(MainMenu::english);
        EXPECT_FALSE(MainMenu::chines);
    }
}

TEST_F(MainMenuOpening, GameStartOncePerInstall) {
    load();
    EXPECT_EQ(events(), Strings{"game_start"});
    EXPECT_EQ(saved("lvlst"), 1);

    // A second start within the same run: the stored mark, not the first load of the app, decides
    // whether the event is sent.
    load("Level1");
    load();
    EXPECT_EQ(events(), Strings{});

    // The app started again over the same saved keys.
    newWorld();
    load();
    EXPECT_EQ(events(), Strings{});
    EXPECT_EQ(saved("lvlst"), 1);
}

TEST_F(MainMenuOpening, AnyStoredMarkOtherThanZeroMeansAlreadySent) {
    // 7 tells two mistakes apart: a test for exactly 1 would send the event again, and writing the
    // mark regardless would turn it into 1.
    PlayerPrefs::SetInt("lvlst", 7);
    load();
    EXPECT_EQ(events(), Strings{});
    EXPECT_EQ(saved("lvlst"), 7);
}

// --- loading countdowns into a level or the bonus mode -------------------------------------------

class MainMenuLoading : public MainMenuFixture {};

TEST_F(MainMenuLoading, LevelLoadsThreeSecondsAfterTheInterstitialIsAskedFor) {
    enterFrontEnd();
    // The scene is named by the caller; the advert is asked for at once and the load follows when
    // the countdown ends.
    menu().customLevelLoading("Level3");
    EXPECT_EQ(ads(), Strings{"interstitial"});
    EXPECT_TRUE(shown("Loading"));
    EXPECT_TRUE(menu().isLoad);
    runSeconds(2.8);
    EXPECT_EQ(world->sceneName(), "TruckSelection");
    runSeconds(0.3);
    EXPECT_EQ(world->sceneName(), "Level3");
    EXPECT_EQ(ads(), Strings{});
}

TEST_F(MainMenuLoading, BonusModeLoadsThreeSecondsLaterWithoutAnAdvert) {
    enterFrontEnd();
    // Takes no scene name: this countdown ends in FreeMode.
    menu().levelLoading();
    EXPECT_TRUE(shown("Loading"));
    runSeconds(2.8);
    EXPECT_EQ(world->sceneName(), "TruckSelection");
    runSeconds(0.3);
    EXPECT_EQ(world->sceneName(), "FreeMode");
    EXPECT_EQ(ads(), Strings{});
    EXPECT_EQ(events(), Strings{});
}

TEST_F(MainMenuLoading, CountdownStandsStillAtTimeScaleZero) {
    enterFrontEnd();
    menu().customLevelLoading("Level10");
    // One frame lets the countdown begin before time is stopped.
    run(1);
    Time::timeScale = 0;
    float left = menu().timer;
    runSeconds(5);
    EXPECT_EQ(world->sceneName(), "TruckSelection");
    // Exact equality is right here: at scale 0 nothing may be taken off the timer, not even a
    // rounding error.
    EXPECT_EQ(menu().timer, left);
    Time::timeScale = 1;
    // The timer holds the seconds still to go, so waiting that long plus a small margin must reach
    // the level.
    runSeconds(left + 0.1);
    EXPECT_EQ(world->sceneName(), "Level10");
}

TEST_F(MainMenuLoading, DoItReloadsTheFrontEnd) {
    enterFrontEnd();
    MainMenu& before = menu();
    // Called by its name through the type registry, so the method must stay registered under that
    // name.
    TypeRegistry::find("MainMenu")->method("DoIt")->call(before);
    run(2);  // the load lands at the end of the frame, the new scene starts in the next
    EXPECT_EQ(world->sceneName(), "TruckSelection");
    EXPECT_EQ(MainMenu::instance.get(), &menu());
    EXPECT_TRUE(shown("Loading"));  // a fresh start, with its opening screen
    EXPECT_FALSE(shown("MainPanel"));
}

// --- the back key and the quit panel ----------------------------------------------------------------

class MainMenuBackKey : public MainMenuFixture {};

// One combination of the three conditions: a network of either kind, the key held, and a saved
// "quit" of exactly 0.
struct BackKeyCase {
    const char* name;
    NetworkReachability network;
    bool held;
    int quit;  // the saved key when the key is tried
    bool opens;
};

class MainMenuBackKeyConditions : public MainMenuBackKey, public ::testing::WithParamInterface<BackKeyCase> {};

// Tried on the opening loading screen: the check runs from the scene's first frame.
TEST_P(MainMenuBackKeyConditions, OpensTheQuitPanelOnlyWhenAllThreeHold) {
    const BackKeyCase& c = GetParam();
    load();
    ASSERT_TRUE(shown("Loading"));
    setNetwork(c.network);
    // Set after load(), because the start of the front end clears "quit" and would wipe out the
    // case's value.
    PlayerPrefs::SetInt("quit", c.quit);
    holdBack(c.held);
    run(1);
    EXPECT_EQ(shown("QuitPanel"), c.opens);
    // Opening the panel stores 1; a refused try leaves the value as it was, so 2 stays 2.
    EXPECT_EQ(saved("quit"), c.opens ? 1 : c.quit);
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, MainMenuBackKeyConditions,
    ::testing::Values(
        BackKeyCase{"LocalNetwork", NetworkReachability::ReachableViaLocalAreaNetwork, true, 0, true},
        BackKeyCase{"CarrierData", NetworkReachability::ReachableViaCarrierDataNetwork, true, 0, true},
        BackKeyCase{"NoNetwork", NetworkReachability::NotReachable, true, 0, false},
        BackKeyCase{"KeyNotHeld", NetworkReachability::ReachableViaLocalAreaNetwork, false, 0, false},
        BackKeyCase{"PanelAlreadyOpen", NetworkReachability::ReachableViaLocalAreaNetwork, true, 1, false},
        BackKeyCase{"OddStoredValue", NetworkReachability::ReachableViaLocalAreaNetwork, true, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuBackKey, HeldDownItOpensThePanelOnce) {
    enterFrontEnd();
    holdBack(true);
    run(1);
    ASSERT_TRUE(shown("QuitPanel"));
    // Hidden by other means while "quit" stays 1: the held key does not bring it back.
    object("QuitPanel").SetActive(false);
    // Any of these 30 frames would show the panel again if the stored mark did not block it.
    run(30);
    EXPECT_FALSE(shown("QuitPanel"));
    EXPECT_EQ(saved("quit"), 1);
}

TEST_F(MainMenuBackKey, NoClosesThePanelAndTheKeyWorksAgain) {
    enterFrontEnd();
    holdBack(true);
    run(1);
    // Released before the panel closes, so that the later reopening comes from a new press and not
    // from a key still down.
    holdBack(false);
    run(1);
    press("NoButton");
    EXPECT_FALSE(shown("QuitPanel"));
    EXPECT_EQ(saved("quit"), 0);
    holdBack(true);
    run(1);
    EXPECT_TRUE(shown("QuitPanel"));
}

// Reading the network costs a look at the system: the menu asks only in frames in which the
// back key could open the quit panel.
class CountingNetwork final : public Network {
public:
    NetworkReachability reachability() const override {
        ++asked;
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    // Mutable because reachability() is const and yet has to count its calls.
    mutable int asked = 0;
};

TEST_F(MainMenuBackKey, AsksForTheNetworkOnlyWhenTheKeyCouldOpenThePanel) {
    enterFrontEnd();
    auto counting = std::make_unique<CountingNetwork>();
    // Taken before the move: the services then own the object, but it stays at the same address,
    // so the counter can still be read.
    CountingNetwork& network = *counting;
    world->services().network = std::move(counting);
    runSeconds(2);
    EXPECT_EQ(network.asked, 0);
    holdBack(true);
    runSeconds(2);
    EXPECT_TRUE(shown("QuitPanel"));
    // The first frame with the key held asks once and opens the panel, which sets "quit" to 1; in
    // the later frames that mark ends the check before the network is read.
    EXPECT_EQ(network.asked, 1) << "asked again with the panel already open";
}

// The app killed with the panel open leaves "quit" = 1 behind; the next start clears it.
TEST_F(MainMenuBackKey, StillWorksAfterTheAppEndedWithThePanelOpen) {
    enterFrontEnd();
    holdBack(true);
    run(1);
    ASSERT_EQ(saved("quit"), 1);

    // Replaces the world while the saved keys stay, so the new start finds "quit" still at 1.
    newWorld();
    enterFrontEnd();
    EXPECT_FALSE(shown("QuitPanel"));
    holdBack(true);
    run(1);
    EXPECT_TRUE(shown("QuitPanel"));
}

TEST_F(MainMenuBackKey, QuitButtonOpensThePanelWithoutNetworkAndLeavesTheMarkAlone) {
    enterFrontEnd();
    setNetwork(NetworkReachability::NotReachable);
    press("QuitButton");
    EXPECT_TRUE(shown("QuitPanel"));
    // Only the back key sets the mark; opening by the button must not, or the two ways could no
    // longer be told apart.
    EXPECT_EQ(saved("quit"), 0);
    EXPECT_TRUE(shown("MainPanel"));
}

TEST_F(MainMenuBackKey, YesClearsTheMarkAndQuits) {
    enterFrontEnd();
    holdBack(true);
    run(1);
    ASSERT_EQ(saved("quit"), 1);
    // Makes sure that the request seen below comes from the Yes button and not from opening the
    // panel.
    EXPECT_FALSE(world->services().quitRequested);
    press("YesButton");
    EXPECT_EQ(saved("quit"), 0);
    EXPECT_TRUE(world->services().quitRequested);
}

// --- panels --------------------------------------------------------------------------------------

struct PanelCase {
    const char* button;
    std::map<std::string, bool> after;  // the panels the handler switches, and how
    const char* tween;                  // the image whose tween restarts, or none
};

class MainMenuPanels : public MainMenuFixture, public ::testing::WithParamInterface<PanelCase> {};

const Strings kPanels = {"MainPanel", "TruckPanel", "Platform", "SettingPanel",
                         "LanguagePanel", "PromoPanel", "QuitPanel", "ModePanel", "LevelPanel"};
// No case names ModeImg or LevelImg, so these two must stay stopped throughout.
const Strings kTweens = {"ControlImg", "LanguageImg", "ModeImg", "LevelImg"};

// For PlayButton, TruckPanel starts hidden and must end shown, MainPanel the other way round,
// while SettingPanel, which the case does not list, must keep its state.
TEST_P(MainMenuPanels, HandlerSwitchesItsPanelsAndNothingElse) {
    const PanelCase& c = GetParam();
    enterFrontEnd();
    // Each switched panel starts the other way, so that leaving it alone fails.
    for (auto& [panel, on] : c.after) object(panel).SetActive(!on);
    // Recorded after the switched panels are turned round and before the press, so it is the state
    // that unlisted panels must keep.
    std::map<std::string, bool> before;
    for (auto& p : kPanels) before[p] = object(p).activeSelf();
    // With every tween stopped first, one found playing afterwards can only have been started by
    // the press.
    for (auto& t : kTweens) object(t).GetComponent<Tween>()->Stop();

    press(c.button);

    for (auto& p : kPanels) {
        auto switched = c.after.find(p);
        EXPECT_EQ(object(p).activeSelf(), switched != c.after.end() ? switched->second : before[p]) << p;
    }
    // Without an expected tween all must stay stopped; the null test comes first because a string
    // must not be compared with a null pointer.
    for (auto& t : kTweens)
        EXPECT_EQ(object(t).GetComponent<Tween>()->playing(), c.tween && t == c.tween) << t;
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, MainMenuPanels,
    ::testing::Values(
        PanelCase{"PlayButton", {{"TruckPanel", true}, {"MainPanel", false}, {"Platform", true}, {"PromoPanel", false}}, nullptr},
        PanelCase{"SettingsButton", {{"SettingPanel", true}, {"PromoPanel", false}}, "ControlImg"},
        PanelCase{"SettingsBack", {{"SettingPanel", false}, {"PromoPanel", true}}, nullptr},
        PanelCase{"LanguageButton", {{"LanguagePanel", true}, {"PromoPanel", false}}, "LanguageImg"},
        PanelCase{"LanguageClose", {{"LanguagePanel", false}, {"PromoPanel", true}}, nullptr},
        PanelCase{"EnglishButton", {{"LanguagePanel", false}, {"PromoPanel", true}}, nullptr},
        PanelCase{"ChineseButton", {{"LanguagePanel", false}, {"PromoPanel", true}}, nullptr},
        PanelCase{"QuitButton", {{"QuitPanel", true}}, nullptr},
        PanelCase{"NoButton", {{"QuitPanel", false}}, nullptr}),
    [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace nextstop::testing
