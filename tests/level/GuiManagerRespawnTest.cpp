/*
 * Follows the active bus from a fail volume through the respawn offer and out again. A crash
 * freezes the bus, opens the panel and starts the bar filling; Respwan then asks for a rewarded
 * video whose outcome arrives with the next frame, while Undorespawn goes straight to the fail
 * panel. The countdown's state sits in static flags of levelFail and GuiManager, which the tests
 * read directly. A test loads the level, crashes, and only then respawns, declines or pauses.
 */
#include "level/GuiManager.h"

#include <optional>
#include <string>
#include <vector>

#include "GuiManagerFixture.h"
#include "level/levelFail.h"
#include "platform/PlayerPrefs.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "vehicle/CarLights.h"

namespace nextstop::testing {
namespace {

using Strings = std::vector<std::string>;

class GuiManagerRespawn : public HudFixture {
protected:
    // Looked up afresh at each call, because the stored CarColor decides which bus is the active
    // one.
    GameObject& bus() { return *hud().trucks[hud().currentIndex]; }
    Rigidbody& body() { return *bus().GetComponent<Rigidbody>(); }
    float bar() { return object("FillBar").GetComponent<Image>()->fillAmount; }

    // The active bus driven into the first fail volume and left there for a second: frozen,
    // the respawn offer open, the bar part filled.
    void crash() {
        // One fail volume lies at x 40 and another at x -40, which later tests use for a second
        // crash.
        bus().setPosition({40, 1, 0});
        run(1);
        ASSERT_TRUE(body().isKinematic);
        ASSERT_TRUE(active("RespawnPanel"));
        ASSERT_TRUE(levelFail::slider);
        ASSERT_FALSE(levelFail::wheelGui);
        runSeconds(1);
        ASSERT_GT(bar(), 0.f);
        // Reading these logs also empties them, so a test that follows sees only the requests and
        // events made after the crash.
        ads();
        events();
    }
    // Respawn granted: the video watched, its completion delivered at the next frame.
    void respawn() {
        hud().Respwan();
        run(1);
        ASSERT_FALSE(body().isKinematic);
    }
};

struct PointCase {
    int carColor;
    bool pastCheckpoint;
    const char* point;
};

class GuiManagerRespawnPoint : public GuiManagerRespawn, public ::testing::WithParamInterface<PointCase> {};

// Without a checkpoint each bus returns to the start point of its own number; after one, buses 0
// and 2 both return to the checkpoint's point.
TEST_P(GuiManagerRespawnPoint, WatchedVideoPutsTheBusBackAtItsRespawnPoint) {
    const PointCase& c = GetParam();
    PlayerPrefs::SetInt("CarColor", c.carColor);
    loadLevel();
    if (c.pastCheckpoint) {
        // Done before the crash, while the bus still holds its start point, so that the
        // checkpoint's point is the one in force when it fails.
        bus().setPosition({0, 1, 40});
        run(1);
        ASSERT_EQ(bus().GetComponent<CarLights>()->mySpwanTransform.get(), &object("CheckpointPoint"));
    }
    crash();
    GameObject& point = object(c.point);

    hud().Respwan();
    EXPECT_EQ(ads(), Strings{"rewarded_video"});
    EXPECT_TRUE(body().isKinematic) << "nothing happens before the video has been watched";
    EXPECT_TRUE(active("RespawnPanel"));

    run(1);
    Vector3 at = bus().position();
    EXPECT_NEAR(at.x, point.position().x, 0.05f);
    EXPECT_NEAR(at.y, point.position().y, 0.05f);
    EXPECT_NEAR(at.z, point.position().z, 0.05f);
    EXPECT_NEAR(bus().eulerAngles().y, point.eulerAngles().y, 0.5f);
    EXPECT_FALSE(body().isKinematic);
    EXPECT_FALSE(active("RespawnPanel"));
    EXPECT_EQ(bar(), 0.f);
    // Both flags are still on because the short hold that keeps the bar at zero has only just
    // begun; its end switches them off.
    EXPECT_TRUE(GuiManager::undoRes);
    EXPECT_TRUE(levelFail::slider);
    EXPECT_TRUE(levelFail::wheelGui) << "the bus is the player's again, steering wheel included";
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(ads(), Strings{});
    EXPECT_EQ(events(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(Points, GuiManagerRespawnPoint,
                         ::testing::Values(PointCase{0, false, "Start0"}, PointCase{1, false, "Start1"},
                                           PointCase{2, false, "Start2"}, PointCase{0, true, "CheckpointPoint"},
                                           PointCase{2, true, "CheckpointPoint"}),
                         [](const auto& info) {
                             // Gives names such as Bus0ToStart0 and Bus0ToCheckpointPoint. The bus
                             // number has to be in the name, since two cases share the
                             // checkpoint's point.
                             return "Bus" + std::to_string(info.param.carColor) + "To" + info.param.point;
                         });

// Three frames still fall inside the hold, and a further tenth of a second goes past its end. From
// then on the bar stays at zero because the countdown is switched off, not because it is held.
TEST_F(GuiManagerRespawn, BarHoldsAtZeroForATenthOfASecondThenTheCountdownIsIdle) {
    loadLevel();
    crash();
    respawn();
    run(3);
    EXPECT_TRUE(GuiManager::undoRes);
    EXPECT_TRUE(levelFail::slider);
    EXPECT_EQ(bar(), 0.f);

    runSeconds(0.1);
    EXPECT_FALSE(GuiManager::undoRes);
    EXPECT_FALSE(levelFail::slider);
    runSeconds(1);
    EXPECT_EQ(bar(), 0.f);

    // The next fail volume starts the bar again from empty.
    bus().setPosition({-40, 1, 0});
    // This crash comes after the hold has ended, so nothing switches its countdown off. A bar
    // below 0.1 after a second shows that it began from empty.
    run(1);
    EXPECT_TRUE(active("RespawnPanel"));
    EXPECT_TRUE(levelFail::slider);
    runSeconds(1);
    EXPECT_GT(bar(), 0.f);
    EXPECT_LT(bar(), 0.1f);
}

// The second crash falls inside the hold left by the first respawn, and half a second outlasts
// that hold, so the checks see the state after it has ended.
TEST_F(GuiManagerRespawn, FailingAgainWithinTheHoldLeavesThePanelOpenAndTheBarStill) {
    loadLevel();
    crash();
    respawn();
    bus().setPosition({-40, 1, 0});
    runSeconds(0.5);
    EXPECT_TRUE(active("RespawnPanel"));
    EXPECT_TRUE(body().isKinematic);
    EXPECT_FALSE(levelFail::slider) << "the end of the hold stopped the countdown";
    EXPECT_EQ(bar(), 0.f);
}

// A paused second is ten times the hold, yet the flag stays on because the wait counts game time.
// Once play resumes, 0.2 seconds are enough to finish it.
TEST_F(GuiManagerRespawn, HoldLastsATenthOfAGameSecond) {
    loadLevel();
    crash();
    respawn();
    hud().Pause();
    runSeconds(1);
    EXPECT_TRUE(GuiManager::undoRes) << "the wait stands still while paused";
    hud().Resume();
    runSeconds(0.2);
    EXPECT_FALSE(GuiManager::undoRes);
}

class GuiManagerNoReward : public GuiManagerRespawn, public ::testing::WithParamInterface<VideoOutcome> {};

// The outcome is set before the video is asked for, and the request is logged either way. Five
// frames are more than the single one a watched video needs, so a late reward would show.
TEST_P(GuiManagerNoReward, VideoNotWatchedChangesNothing) {
    loadLevel();
    crash();
    videoEnds(GetParam());
    hud().Respwan();
    EXPECT_EQ(ads(), Strings{"rewarded_video"});
    run(5);
    EXPECT_TRUE(body().isKinematic);
    EXPECT_NEAR(bus().position().x, 40.f, 0.01f);
    EXPECT_TRUE(active("RespawnPanel"));
    EXPECT_FALSE(GuiManager::undoRes);
    EXPECT_TRUE(levelFail::slider);
    EXPECT_FALSE(levelFail::wheelGui);
    EXPECT_GT(bar(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GuiManagerNoReward,
                         ::testing::Values(VideoOutcome::Skipped, VideoOutcome::NoneReady),
                         [](const auto& info) {
                             return std::string(info.param == VideoOutcome::Skipped ? "Skipped" : "NoneReady");
                         });

// No frame runs after the call, so the panels have to change over within Undorespawn itself. The
// bus stays frozen.
TEST_F(GuiManagerRespawn, DeclineShowsTheFailPanelAtOnce) {
    loadLevel();
    crash();
    hud().Undorespawn();
    EXPECT_FALSE(active("RespawnPanel"));
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_EQ(events(), Strings{"level_fail 1"});
    EXPECT_EQ(ads(), Strings{"large_banner_hide"});
    EXPECT_TRUE(body().isKinematic);
    EXPECT_TRUE(levelFail::slider) << "the bar runs on behind the fail panel";
}

// Twenty seconds let the bar fill up, which sets levelFail::once. The earlier events() call has
// emptied the log, so the last list shows level_quit followed by a second level_fail.
TEST_F(GuiManagerRespawn, BarFillingBehindADeclineMakesMainMenuSendASecondFail) {
    loadLevel();
    crash();
    hud().Undorespawn();
    EXPECT_EQ(events(), Strings{"level_fail 1"});
    runSeconds(20);
    ASSERT_TRUE(levelFail::once);
    hud().mainMenu();
    EXPECT_EQ(events(), (Strings{"level_quit 1", "level_fail 1"}));
}

// The bar must be exactly equal after two paused seconds, as no game time passes. It held about a
// second's filling, so one that restarted from zero on Resume would not get past that value within
// the last second.
TEST_F(GuiManagerRespawn, PauseHoldsTheBarAndResumeLetsItRunOn) {
    loadLevel();
    crash();
    hud().Pause();
    float held = bar();
    runSeconds(2);
    EXPECT_EQ(bar(), held);
    hud().Resume();
    runSeconds(1);
    EXPECT_GT(bar(), held);
}

}  // namespace
}  // namespace nextstop::testing
