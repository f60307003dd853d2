/*
 * Follows a fail volume from the moment the bus drives in: the bus is frozen, a respawn offer
 * opens while a bar fills, and a full bar swaps the offer for the fail panel. The slider, once and
 * wheelGui flags are static and shared by the volumes, whereas contFail belongs to one volume and
 * is used up when that volume sees the bar full. Tests move bodies or call the volume directly,
 * let frames run, then read flags, panels, adverts, events and log lines. Reading adverts, events
 * or the log also empties them, so each check covers only what happened since the last one.
 */
#include "level/levelFail.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "level/GuiManager.h"
#include "platform/Collider.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "support/LevelFixture.h"

namespace nextstop::testing {
namespace {

using Strings = std::vector<std::string>;

// Level1 has two fail volumes, FailZone1 (x = 40) and FailZone2 (x = -40), sharing FillBar.
class LevelFailLevel : public LevelFixture {
protected:
    // The base set-up comes first, then the level; what loading produced is thrown away so that
    // tests see only their own adverts, events and log lines.
    void SetUp() override {
        LevelFixture::SetUp();
        load("Level1");
        ads();
        events();
        Log::Take();
    }

    // The pointer is dereferenced unchecked, so the named object must carry a levelFail.
    levelFail& zone(const std::string& name) { return *object(name).GetComponent<levelFail>(); }
    Image& bar() { return *object("FillBar").GetComponent<Image>(); }
    float fill() { return bar().fillAmount; }
    bool active(const std::string& name) { return object(name).activeSelf(); }
    // Looks at Bus0 because that is the active bus when no bus has been saved.
    bool frozen() { return object("Bus0").GetComponent<Rigidbody>()->isKinematic; }

    // The bus drives into a volume; its trigger fires at the next physics step.
    void driveInto(const std::string& zoneName) {
        object("Bus0").setPosition(object(zoneName).position());
        run(2);
    }
    // Only FailZone1 fills the bar: a switched-off behaviour gets no per-frame step.
    void keepOneVolume() { zone("FailZone2").enabled = false; }

    // Taking the log empties it, so a second call counts only the lines written since the first.
    int sliderFullLines() {
        Strings lines = Log::Take();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "slider full"));
    }
};

TEST_F(LevelFailLevel, StartResetsTheSharedStateAndTheLastCreatedVolumeIsRegistered) {
    EXPECT_FALSE(levelFail::slider);
    EXPECT_FALSE(levelFail::once);
    EXPECT_TRUE(levelFail::wheelGui);
    EXPECT_TRUE(zone("FailZone1").contFail);
    EXPECT_TRUE(zone("FailZone2").contFail);
    // Both volumes register themselves in the same static, so the later one replaces the earlier.
    EXPECT_EQ(levelFail::instance.get(), &zone("FailZone2"));
    EXPECT_EQ(fill(), 0.f);
}

TEST_F(LevelFailLevel, StartPutsTheBarBackToEmpty) {
    GameObject* panel = world->CreateGameObject("Panel");
    auto* image = world->CreateGameObject("Bar", panel)->AddComponent<Image>();
    image->fillAmount = 0.7f;
    // Set to the opposite of what is expected, like the part-filled bar, so the checks prove that
    // starting a volume resets them.
    levelFail::slider = levelFail::once = true;
    auto* volume = world->CreateGameObject("Zone")->AddComponent<levelFail>();
    // The references must be in place before the first frame, when the volume starts and empties
    // this image. One panel can serve both roles because only the bar and the flags are checked.
    volume->fillImage = image;
    volume->respawnPannel = panel;
    volume->levelFailPainel = panel;
    run(1);
    EXPECT_EQ(static_cast<float>(image->fillAmount), 0.f);
    EXPECT_FALSE(levelFail::slider);
    EXPECT_FALSE(levelFail::once);
    EXPECT_EQ(levelFail::instance.get(), volume);
}

TEST_F(LevelFailLevel, TheBusDrivingInIsFrozenAndTheRespawnOfferOpens) {
    driveInto("FailZone1");
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(active("RespawnPanel"));
    EXPECT_FALSE(active("FailPanel"));
    EXPECT_TRUE(levelFail::slider);
    EXPECT_FALSE(levelFail::wheelGui);
    EXPECT_EQ(ads(), Strings{"small_banner_hide"});
    EXPECT_TRUE(events().empty());
    // Only the body is frozen; game time has to go on, because the bar fills by it.
    EXPECT_EQ(Time::timeScale, 1.f);
}

// Only a body tagged "Player" counts; whichever body it is, the HUD's active bus is frozen.
struct Intruder {
    const char* tag;
    bool opensTheOffer;
};
// GoogleTest finds this function by argument type and uses it to describe the case; without it the
// struct would be printed as raw bytes.
void PrintTo(const Intruder& i, std::ostream* os) { *os << "tag " << i.tag; }

class LevelFailIntruder : public LevelFailLevel, public ::testing::WithParamInterface<Intruder> {};

TEST_P(LevelFailIntruder, OnlyABodyTaggedPlayerOpensTheOffer) {
    GameObject* body = world->CreateGameObject("Body");
    body->tag = GetParam().tag;
    // Starts between the volumes at x = 40 and x = -40, with gravity off so that it stays there
    // until the test moves it in.
    body->setPosition({0, 1, -60});
    body->AddComponent<Rigidbody>()->useGravity = false;
    body->AddComponent<BoxCollider>();
    run(2);

    body->setPosition(object("FailZone1").position());
    run(2);
    bool opened = GetParam().opensTheOffer;
    EXPECT_EQ(active("RespawnPanel"), opened);
    EXPECT_EQ(levelFail::slider, opened);
    EXPECT_EQ(levelFail::wheelGui, !opened);
    EXPECT_EQ(frozen(), opened);
    EXPECT_EQ(ads().size(), opened ? 1u : 0u);
    // Two volumes adding 0.03 a second give about 0.12 by now, clearly above zero if the offer
    // opened.
    runSeconds(2.0);
    EXPECT_EQ(fill() > 0.f, opened);
}

// The lower-case "player" row shows that the tag comparison is case-sensitive.
INSTANTIATE_TEST_SUITE_P(LevelFailTags, LevelFailIntruder,
                         ::testing::Values(Intruder{"Untagged", false}, Intruder{"Human", false},
                                           Intruder{"player", false}, Intruder{"Player", true}));

TEST_F(LevelFailLevel, AWalkerOpensTheOfferButLeavesTheSteeringWheelDrawn) {
    // Called directly, without a trigger: this path opens the offer and starts the bar but touches
    // neither wheelGui nor the bus's body.
    levelFail::instance->callRespawn();
    EXPECT_TRUE(active("RespawnPanel"));
    EXPECT_TRUE(levelFail::slider);
    EXPECT_TRUE(levelFail::wheelGui);
    EXPECT_FALSE(frozen());
    EXPECT_EQ(ads(), Strings{"small_banner_hide"});
}

// Every volume adds 0.03 a second to the bar it references.
struct Filling {
    bool bothVolumes;
    // Nominal time at a constant rate; the test checks half a second before it and half a second
    // after it.
    double secondsToFull;
    int sliderFullLines;
};
void PrintTo(const Filling& f, std::ostream* os) { *os << (f.bothVolumes ? "both volumes" : "one volume"); }

class LevelFailFilling : public LevelFailLevel, public ::testing::WithParamInterface<Filling> {};

TEST_P(LevelFailFilling, TheBarFillsThenGivesWayToTheFailPanel) {
    const Filling& f = GetParam();
    if (!f.bothVolumes) keepOneVolume();
    driveInto("FailZone1");
    ads();

    runSeconds(10.0);
    // Ten seconds at 0.03 give 0.3 for one volume and 0.6 for two.
    EXPECT_NEAR(fill(), (f.bothVolumes ? 0.6 : 0.3), 0.01);
    // Stops half a second short of full: after about 32.8 s one volume has reached roughly 0.985,
    // and after about 16.2 s two have reached roughly 0.97.
    runSeconds(f.secondsToFull - 10.5);
    EXPECT_LT(fill(), 1.f);
    EXPECT_TRUE(active("RespawnPanel"));
    EXPECT_EQ(sliderFullLines(), 0);

    runSeconds(1.0);
    // Compared exactly, so an overshoot from the last step must not remain in the bar.
    EXPECT_EQ(fill(), 1.f);
    EXPECT_FALSE(active("RespawnPanel"));
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_FALSE(levelFail::slider);
    EXPECT_TRUE(levelFail::once);
    EXPECT_FALSE(zone("FailZone1").contFail);
    // A volume that is switched off never sees the full bar, so its own flag stays set.
    EXPECT_EQ(zone("FailZone2").contFail, !f.bothVolumes);
    EXPECT_EQ(sliderFullLines(), f.sliderFullLines);
    Strings perVolume{"small_banner_hide", "large_banner_show"};
    Strings expected;
    // Each volume that sees the bar full sends its own pair of requests, so with two volumes the
    // pair is expected twice.
    for (int i = 0; i < f.sliderFullLines; ++i) expected.insert(expected.end(), perVolume.begin(), perVolume.end());
    EXPECT_EQ(ads(), expected);
    EXPECT_TRUE(events().empty());  // the fail event waits for the main-menu step
    EXPECT_TRUE(frozen());
    EXPECT_EQ(Time::timeScale, 1.f);

    // At most once per volume in the life of the scene.
    runSeconds(5.0);
    EXPECT_EQ(sliderFullLines(), 0);
    EXPECT_TRUE(ads().empty());
}

// One volume needs 1 / 0.03, about 33.3 s; two fill at 0.06 a second and need about 16.7 s.
INSTANTIATE_TEST_SUITE_P(LevelFailVolumes, LevelFailFilling,
                         ::testing::Values(Filling{false, 1.0 / 0.03, 1}, Filling{true, 0.5 / 0.03, 2}));

TEST_F(LevelFailLevel, PausingHoldsTheBarAndResumingLetsItGoOn) {
    driveInto("FailZone1");
    runSeconds(3.0);
    float before = fill();
    ASSERT_GT(before, 0.f);

    Time::timeScale = 0.f;
    // Frames still run here, but with a time scale of 0 they add no game time, so the bar must not
    // move at all.
    runSeconds(10.0);
    EXPECT_EQ(fill(), before);
    Time::timeScale = 1.f;
    runSeconds(1.0);
    EXPECT_GT(fill(), before);
}

TEST_F(LevelFailLevel, ARespawnJustGrantedHoldsTheBar) {
    driveInto("FailZone1");
    runSeconds(3.0);
    // Holds the bar without closing the offer, so filling goes on from the same value once the
    // flag is cleared.
    GuiManager::undoRes = true;
    float held = fill();
    runSeconds(5.0);
    EXPECT_EQ(fill(), held);
    EXPECT_TRUE(active("RespawnPanel"));

    GuiManager::undoRes = false;
    runSeconds(1.0);
    EXPECT_GT(fill(), held);
}

TEST_F(LevelFailLevel, EnteringASecondVolumeWhileTheOfferIsOpenGoesOnFromWhereTheBarWas) {
    driveInto("FailZone1");
    runSeconds(5.0);
    float before = fill();
    // Two volumes have added about 0.3 in five seconds, so a bar that started again from empty
    // would fall well below this value.
    ASSERT_GT(before, 0.2f);
    ads();

    object("Bus0").GetComponent<Rigidbody>()->isKinematic = false;  // so that the test sees it freeze again
    driveInto("FailZone2");
    EXPECT_GE(fill(), before);
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(levelFail::slider);
    EXPECT_TRUE(active("RespawnPanel"));
    // The second entry runs the whole opening step again, including the request to hide the
    // banner.
    EXPECT_EQ(ads(), Strings{"small_banner_hide"});
}

TEST_F(LevelFailLevel, AfterEveryVolumeRanItsBarFullStepAReopenedOfferFillsToOneAndStaysOpen) {
    driveInto("FailZone1");
    // Longer than the 16.7 s two volumes need, so both have used up their contFail before the
    // offer is opened again.
    runSeconds(20.0);
    ASSERT_TRUE(active("FailPanel"));
    ASSERT_EQ(sliderFullLines(), 2);
    ads();

    levelFail::instance->callRespawn();
    runSeconds(5.0);
    EXPECT_EQ(fill(), 1.f);
    EXPECT_TRUE(active("RespawnPanel"));
    // Reopening the offer does not close the fail panel, and with no volume left to act on the
    // full bar, both panels stay up.
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_TRUE(levelFail::slider);
    EXPECT_EQ(sliderFullLines(), 0);
    EXPECT_EQ(ads(), Strings{"small_banner_hide"});
}

// The fail event carries the level number of the running scene, and only a level has one.
struct SceneFail {
    const char* scene;
    Strings events;
};
void PrintTo(const SceneFail& s, std::ostream* os) { *os << s.scene; }

class LevelFailAnalytics : public LevelFixture, public ::testing::WithParamInterface<SceneFail> {};

TEST_P(LevelFailAnalytics, CheckAnalyticsReportsTheLevelOfTheRunningScene) {
    load(GetParam().scene, 0);
    auto* volume = world->CreateGameObject("Zone")->AddComponent<levelFail>();
    events();
    // No frame has run since the volume was created, so its image and panels can stay unset; the
    // report needs only the name of the running scene.
    volume->checkAnalytics();
    EXPECT_EQ(events(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(LevelFailScenes, LevelFailAnalytics,
                         ::testing::Values(SceneFail{"Level1", {"level_fail 1"}},
                                           SceneFail{"Level15", {"level_fail 15"}},
                                           SceneFail{"FreeMode", {}}, SceneFail{"Street", {}},
                                           SceneFail{"TruckSelection", {}}));

}  // namespace
}  // namespace nextstop::testing
