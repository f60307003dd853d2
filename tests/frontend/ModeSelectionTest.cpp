#include "frontend/ModeSelection.h"

#include <optional>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "frontend/MainMenu.h"
#include "platform/Button.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace nextstop::testing {
namespace {

using Strings = std::vector<std::string>;

class ModeChooser : public FrontEndFixture {
protected:
    // The mode panel shown for the first time; the next frame runs the chooser's start.
    void openModes() {
        object("ModePanel").SetActive(true);
        run(1);
    }
    std::string label(const std::string& name) { return object(name).GetComponent<Text>()->text; }
    Strings labels() { return {label("FreeModeText"), label("CareerModeText"), label("BonusModeTxt1")}; }
};

TEST_F(ModeChooser, StartMakesItTheLiveChooser) {
    enterFrontEnd();
    EXPECT_FALSE(ModeSelection::instance);
    openModes();
    EXPECT_EQ(ModeSelection::instance.get(), object("ModePanel").GetComponent<ModeSelection>());
}

// --- the bonus-mode badge ----------------------------------------------------------------------

class BonusBadge : public ModeChooser, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(BonusBadge, ShowsUnlessLevelFourIsOpenExactly) {
    if (GetParam()) PlayerPrefs::SetInt("Lock4", *GetParam());
    bool locked = GetParam() != 1;
    enterFrontEnd();
    // The designer's state is the opposite, so that leaving it alone fails.
    object("BonusLock").SetActive(!locked);
    openModes();
    runSeconds(0.25);
    EXPECT_EQ(object("BonusLock").activeSelf(), locked);
}

INSTANTIATE_TEST_SUITE_P(Lock4, BonusBadge, kSavedKeyValues, savedKeyName);

TEST_F(ModeChooser, BadgeGoesOnTheNextVisitAfterLevelThreeIsDone) {
    enterFrontEnd();
    openModes();
    runSeconds(0.25);
    EXPECT_TRUE(object("BonusLock").activeSelf());

    // Finishing level 3 writes the key; the front end is loaded afresh on the way back.
    PlayerPrefs::SetInt("Lock4", 1);
    enterFrontEnd();
    openModes();
    runSeconds(0.25);
    EXPECT_FALSE(object("BonusLock").activeSelf());
}

// The badge and the labels keep the designer's state for the first 0.2 s, in scaled time.
TEST_F(ModeChooser, BadgeAndLabelsSettleOnlyAfterTheShortDelay) {
    PlayerPrefs::SetInt("Lock4", 1);
    enterFrontEnd();
    openModes();
    runSeconds(0.15);
    EXPECT_TRUE(object("BonusLock").activeSelf());
    EXPECT_EQ(labels(), (Strings{"Free", "Career", "Free"}));

    runSeconds(0.1);
    EXPECT_FALSE(object("BonusLock").activeSelf());
    EXPECT_EQ(labels(), (Strings{"Bonus Mode", "Career Mode", "Bonus Mode"}));
}

TEST_F(ModeChooser, DelayStandsStillWhileTheClockDoes) {
    PlayerPrefs::SetInt("Lock4", 1);
    enterFrontEnd();
    openModes();
    Time::timeScale = 0.f;
    runSeconds(1);
    EXPECT_TRUE(object("BonusLock").activeSelf());
    Time::timeScale = 1.f;
    runSeconds(0.25);
    EXPECT_FALSE(object("BonusLock").activeSelf());
}

// Leaving at once does not cancel the settling: the calls run on the hidden panel too.
TEST_F(ModeChooser, SettlesEvenWhenThePlayerLeavesAtOnce) {
    PlayerPrefs::SetInt("Lock4", 1);
    enterFrontEnd();
    openModes();
    press("ModeBack");
    runSeconds(0.25);
    EXPECT_FALSE(object("BonusLock").activeSelf());
    EXPECT_EQ(label("CareerModeText"), "Career Mode");
}

// --- the three buttons ---------------------------------------------------------------------------

TEST_F(ModeChooser, CareerModeOpensTheLevelsWithTheirAnimation) {
    enterFrontEnd();
    openModes();
    object("PromoPanel").SetActive(true);
    GameObject& levelImg = object("LevelImg");
    Tween& tween = *levelImg.GetComponent<Tween>();
    levelImg.setLocalScale(Vector3::one());

    press("CareerButton");
    EXPECT_TRUE(shown("LevelPanel"));
    EXPECT_FALSE(shown("ModePanel"));
    EXPECT_FALSE(shown("PromoPanel"));
    // Restarted: back at its first pose and playing.
    EXPECT_TRUE(tween.playing());
    EXPECT_EQ(levelImg.localScale(), tween.from);
    EXPECT_EQ(ads(), Strings{});
    EXPECT_EQ(events(), Strings{});
}

TEST_F(ModeChooser, BackReturnsToTheShowroomWithoutThePromotion) {
    enterFrontEnd();
    openModes();
    object("TruckPanel").SetActive(false);
    object("Platform").SetActive(false);
    object("PromoPanel").SetActive(false);

    press("ModeBack");
    EXPECT_TRUE(shown("TruckPanel"));
    EXPECT_TRUE(shown("Platform"));
    EXPECT_FALSE(shown("ModePanel"));
    EXPECT_FALSE(shown("PromoPanel"));
}

// The bonus mode loads without an advert, an event or a saved level, and whatever the badge
// shows: the button itself does not read the key.
TEST_F(ModeChooser, FreeModeLoadsTheBonusSceneAfterTheCountdown) {
    enterFrontEnd();
    openModes();
    runSeconds(0.25);
    ASSERT_TRUE(object("BonusLock").activeSelf());

    press("FreeModeButton");
    EXPECT_TRUE(shown("Loading"));
    EXPECT_EQ(ads(), Strings{});
    EXPECT_EQ(events(), Strings{});
    EXPECT_FALSE(PlayerPrefs::HasKey("OpenedLevel"));

    runSeconds(MainMenu::kLevelLoadingSeconds - 0.1);
    EXPECT_EQ(world->sceneName(), "TruckSelection");
    runSeconds(0.2);
    EXPECT_EQ(world->sceneName(), "FreeMode");
    EXPECT_EQ(ads(), Strings{});
    EXPECT_EQ(events(), Strings{});
}

}  // namespace
}  // namespace nextstop::testing
