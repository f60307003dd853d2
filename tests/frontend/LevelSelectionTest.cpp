#include "frontend/LevelSelection.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "frontend/MainMenu.h"
#include "platform/Button.h"
#include "platform/PlayerPrefs.h"

namespace nextstop::testing {
namespace {

using Strings = std::vector<std::string>;

// A level's badge object and its saved key share one name.
std::string lock(int level) { return "Lock" + std::to_string(level); }

class LevelChooser : public FrontEndFixture {
protected:
    // The level panel shown for the first time; the next frame runs the chooser's start.
    void openLevels() {
        object("LevelPanel").SetActive(true);
        run(1);
    }
    bool badgeShown(int level) { return object(lock(level)).activeSelf(); }
};

// --- the badges ------------------------------------------------------------------------------------

// Every key holds the same value; a level opens only on an exact 1.
class LevelBadges : public LevelChooser, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(LevelBadges, ShowUnlessTheirKeyIsExactlyOne) {
    bool locked = GetParam() != 1;
    enterFrontEnd();
    for (int n = 2; n <= 15; ++n) {
        if (GetParam()) PlayerPrefs::SetInt(lock(n), *GetParam());
        // The designer's state is the opposite, so that leaving a badge alone fails.
        object(lock(n)).SetActive(!locked);
    }
    openLevels();
    for (int n = 2; n <= 15; ++n) EXPECT_EQ(badgeShown(n), locked) << lock(n);
}

INSTANTIATE_TEST_SUITE_P(LockKeys, LevelBadges, kSavedKeyValues, savedKeyName);

// Each badge follows its own key, from "Lock2" to "Lock15".
TEST_F(LevelChooser, EachBadgeReadsItsOwnLevelsKey) {
    const std::set<int> open = {2, 4, 9, 10, 15};
    PlayerPrefs::SetInt("Lock3", 2);
    PlayerPrefs::SetInt("Lock11", -1);
    for (int n : open) PlayerPrefs::SetInt(lock(n), 1);
    enterFrontEnd();
    openLevels();
    for (int n = 2; n <= 15; ++n) EXPECT_EQ(badgeShown(n), !open.contains(n)) << lock(n);
}

// Set once per front-end scene; the keys only change inside a level, and the way back loads
// the front end afresh.
TEST_F(LevelChooser, BadgesAreSetOncePerFrontEndScene) {
    enterFrontEnd();
    openLevels();
    ASSERT_TRUE(badgeShown(5));

    PlayerPrefs::SetInt("Lock5", 1);
    press("LevelBack");
    press("CareerButton");
    EXPECT_TRUE(badgeShown(5));

    enterFrontEnd();
    openLevels();
    EXPECT_FALSE(badgeShown(5));
}

// Level 4 and the bonus mode open together.
TEST_F(LevelChooser, LevelFourOpensWithTheBonusMode) {
    PlayerPrefs::SetInt("Lock4", 1);
    enterFrontEnd();
    object("ModePanel").SetActive(true);
    run(1);
    runSeconds(0.25);
    press("CareerButton");
    run(1);
    EXPECT_FALSE(badgeShown(4));
    EXPECT_TRUE(badgeShown(5));
    EXPECT_FALSE(object("BonusLock").activeSelf());
}

// --- the level buttons ---------------------------------------------------------------------------

// All keys are absent, so every level but the first is locked: the handlers do not look.
class LevelButton : public LevelChooser, public ::testing::WithParamInterface<int> {};

TEST_P(LevelButton, SavesReportsAndLoadsItsLevel) {
    int n = GetParam();
    enterFrontEnd();
    openLevels();

    press("Level" + std::to_string(n) + "Button");
    // At the press: the saved level, the level-start event, the interstitial, the loading screen.
    EXPECT_EQ(PlayerPrefs::GetInt("OpenedLevel"), n);
    EXPECT_EQ(events(), Strings{"level_start " + std::to_string(n)});
    EXPECT_EQ(ads(), Strings{"interstitial"});
    EXPECT_TRUE(shown("Loading"));

    runSeconds(MainMenu::kLevelLoadingSeconds - 0.1);
    EXPECT_EQ(world->sceneName(), "TruckSelection");
    runSeconds(0.2);
    EXPECT_EQ(world->sceneName(), "Level" + std::to_string(n));
    EXPECT_EQ(events(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(AllFifteen, LevelButton, ::testing::Range(1, 16),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(LevelChooser, BackReturnsToTheModes) {
    enterFrontEnd();
    openLevels();
    object("ModePanel").SetActive(false);

    press("LevelBack");
    EXPECT_TRUE(shown("ModePanel"));
    EXPECT_FALSE(shown("LevelPanel"));
    EXPECT_EQ(ads(), Strings{});
    EXPECT_EQ(events(), Strings{});
}

}  // namespace
}  // namespace nextstop::testing
