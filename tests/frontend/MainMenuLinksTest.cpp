/*
 * Checks the menu buttons that open web pages. SetUp puts made-up addresses into Settings, then
 * each test sets the network state, presses a button and compares the addresses opened with the
 * expected ones. Rate, more games and privacy need a network and otherwise show a warning that
 * hides itself after 1.5 s of game time; the game link opens regardless.
 */
#include "frontend/MainMenu.h"

#include <string>
#include <vector>

#include "MainMenuFixture.h"
#include "platform/Settings.h"
#include "platform/Time.h"

namespace nextstop::testing {
namespace {

using Strings = std::vector<std::string>;

class MainMenuLinks : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        Settings::set("storeIdentifier", "com.example.bus");
        Settings::set("storeDetailsAddress", "https://store.example/apps/details?id=");
        Settings::set("developerPageAddress", "https://store.example/apps/developer?id=Maker");
        Settings::set("privacyPolicyAddress", "https://maker.example/privacy-policy.html");
        enterFrontEnd();
    }
    bool warning() { return shown("WarningImg"); }
};

struct LinkCase {
    const char* button;
    const char* address;
};

class MainMenuLinkButtons : public MainMenuLinks, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(MainMenuLinkButtons, OpensItsAddressOverEitherNetwork) {
    for (auto network : {NetworkReachability::ReachableViaLocalAreaNetwork,
                         NetworkReachability::ReachableViaCarrierDataNetwork}) {
        setNetwork(network);
        press(GetParam().button);
        // opened() also empties its list: the second round expects one address again, not two.
        EXPECT_EQ(opened(), Strings{GetParam().address});
        EXPECT_FALSE(warning());
    }
}

TEST_P(MainMenuLinkButtons, WithoutNetworkShowsTheWarningForOneAndAHalfSeconds) {
    setNetwork(NetworkReachability::NotReachable);
    press(GetParam().button);
    EXPECT_EQ(opened(), Strings{});
    EXPECT_TRUE(warning());
    // 1.4 s and then 1.6 s after the press enclose the 1.5 s limit, with room for the length of a
    // frame.
    runSeconds(1.4);
    EXPECT_TRUE(warning());
    runSeconds(0.2);
    EXPECT_FALSE(warning());
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, MainMenuLinkButtons,
    ::testing::Values(LinkCase{"RateButton", "https://store.example/apps/details?id=com.example.bus"},
                      LinkCase{"MoreGamesButton", "https://store.example/apps/developer?id=Maker"},
                      LinkCase{"PrivacyButton", "https://maker.example/privacy-policy.html"}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(MainMenuLinks, RateUsUsesTheShippedStorePage) {
    // Drops the addresses from SetUp, so that what opens can only come from the shipped settings
    // file.
    Settings::clear();
    std::string error;
    ASSERT_TRUE(Settings::load(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "settings.json", false, error)) << error;
    press("RateButton");
    EXPECT_EQ(opened(), Strings{Settings::text("storeDetailsAddress") + Settings::text("storeIdentifier")});
}

TEST_F(MainMenuLinks, ASecondTapNeitherExtendsTheWarningNorSchedulesAnotherHide) {
    setNetwork(NetworkReachability::NotReachable);
    press("RateButton");
    runSeconds(1.0);
    press("MoreGamesButton");
    // Now 1.6 s after the first tap but only 0.6 s after the second: a wait restarted by the
    // second tap would still show the warning.
    runSeconds(0.6);
    EXPECT_FALSE(warning());  // hidden 1.5 s after the first tap

    // Shown again: a hide left over from the second tap would end it early.
    press("PrivacyButton");
    // A hide scheduled by the second tap would fall due 2.5 s after the first tap, which is 0.9 s
    // after this third one. Looking at 1.2 s therefore catches it, while the third tap's own hide
    // is still 0.3 s away.
    runSeconds(1.2);
    EXPECT_TRUE(warning());
    runSeconds(0.4);
    EXPECT_FALSE(warning());
    EXPECT_EQ(opened(), Strings{});
}

TEST_F(MainMenuLinks, WarningWaitsInGameTime) {
    setNetwork(NetworkReachability::NotReachable);
    press("RateButton");
    Time::timeScale = 0;
    // Twice the warning's time passes, but at time scale 0 none of it counts.
    runSeconds(3);
    EXPECT_TRUE(warning());
    Time::timeScale = 1;
    runSeconds(1.6);
    EXPECT_FALSE(warning());
}

TEST_F(MainMenuLinks, GameLinkOpensItsArgumentWithOrWithoutNetwork) {
    press("GameLinkButton");
    setNetwork(NetworkReachability::NotReachable);
    press("GameLinkButton");
    EXPECT_EQ(opened(), (Strings{"https://nextstop-games.github.io/tour.html",
                                 "https://nextstop-games.github.io/tour.html"}));
    EXPECT_FALSE(warning());
}

}  // namespace
}  // namespace nextstop::testing
