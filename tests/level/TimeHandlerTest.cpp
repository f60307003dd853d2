#include "level/TimeHandler.h"

#include <ostream>
#include <string>
#include <vector>

#include "level/levelFail.h"
#include "platform/Image.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "support/LevelFixture.h"

namespace nextstop::testing {
namespace {

// What the clock reads with `left` whole seconds to go: a full minute shows as 60 seconds of
// the minute below.
std::string clockText(int left) {
    if (left % 60 == 0) return std::to_string(left / 60 - 1) + ":60";
    return std::to_string(left / 60) + ":" + std::to_string(left % 60);
}

class TimeHandlerLevel : public LevelFixture {
protected:
    TimeHandler& timer() { return *object("Countdown").GetComponent<TimeHandler>(); }
    std::string text() { return object("TimerText").GetComponent<Text>()->text; }
    bool active(const std::string& name) { return object(name).activeSelf(); }
};

// The fixture's countdown starts at 1:03.
TEST_F(TimeHandlerLevel, ShowsOneReadingPerSecondAndRunsOutOnTheSixtyThirdTick) {
    load("Level1");
    std::vector<std::string> shown;
    std::vector<std::string> expected;
    for (int left = 62; left >= 1; --left) expected.push_back(clockText(left));
    ASSERT_EQ(expected[2], "0:60");  // 1:2, 1:1, then the minute boundary

    runSeconds(0.5);
    EXPECT_EQ(text(), "1:03");  // the designer's text until the first tick
    for (int second = 1; second <= 62; ++second) {
        runSeconds(1.0);
        shown.push_back(text());
    }
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(active("FailPanel"));

    runSeconds(1.0);
    EXPECT_TRUE(active("FailPanel"));
}

TEST_F(TimeHandlerLevel, RunningOutOpensTheFailPanelHoldsTheBusAndStops) {
    load("Level1");
    runSeconds(62.5);
    ASSERT_EQ(text(), "0:1");
    levelFail::wheelGui = false;  // as after driving into a fail volume
    ads();
    events();

    runSeconds(1.0);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_FALSE(active("RespawnPanel"));
    EXPECT_TRUE(levelFail::wheelGui);
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(object("Bus0").GetComponent<Rigidbody>()->isKinematic) << "the bus drives on under the fail panel";
    EXPECT_TRUE(ads().empty());
    EXPECT_TRUE(events().empty());

    // No further ticks: the clock stays where the last tick left it.
    runSeconds(5.0);
    EXPECT_EQ(timer().mints, -1);
    EXPECT_EQ(timer().secnds, 60);
    EXPECT_EQ(text(), "0:1");
    EXPECT_EQ(timer().runningRoutines(), 0u);
    EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(TimeHandlerLevel, PausingAddsExactlyThePausedTimeAndHoldsTheText) {
    load("Level1");
    runSeconds(10.5);
    ASSERT_EQ(text(), clockText(53));

    Time::timeScale = 0.f;
    runSeconds(20.0);
    EXPECT_EQ(text(), clockText(53));
    Time::timeScale = 1.f;

    runSeconds(52.0);  // 62.5 s of play in all
    EXPECT_EQ(text(), "0:1");
    EXPECT_FALSE(active("FailPanel"));
    runSeconds(1.0);
    EXPECT_TRUE(active("FailPanel"));
}

TEST_F(TimeHandlerLevel, KeepsCountingBehindTheRespawnPanelAndLeavesItOpenWhenItRunsOut) {
    load("Level1");
    runSeconds(55.5);
    levelFail::instance->callRespawn();  // as a walker opens it
    runSeconds(3.0);
    EXPECT_EQ(text(), clockText(5));

    runSeconds(5.0);  // 63.5 s: out of time with the respawn panel open
    ASSERT_TRUE(active("FailPanel"));
    EXPECT_TRUE(active("RespawnPanel"));
    EXPECT_TRUE(levelFail::slider);
    float fill = object("FillBar").GetComponent<Image>()->fillAmount;
    runSeconds(1.0);
    EXPECT_GT(object("FillBar").GetComponent<Image>()->fillAmount, fill);
}

// Clocks built in code, from their starting values to the tick that runs them out.
struct Clock {
    int mints, secnds;
    const char* firstReading;  // "" when the first tick already runs the time out
    double runsOutAfter;
};
void PrintTo(const Clock& c, std::ostream* os) { *os << c.mints << " min " << c.secnds << " s"; }

class TimeHandlerClock : public LevelFixture, public ::testing::WithParamInterface<Clock> {};

TEST_P(TimeHandlerClock, RunsOutAfterItsWholeTime) {
    const Clock& c = GetParam();
    load("Level3", 0);  // an empty level
    GameObject* failPanel = world->CreateGameObject("FailPanel");
    failPanel->SetActive(false);
    auto* label = world->CreateGameObject("Clock")->AddComponent<Text>();
    label->text = "designer";
    auto* timer = world->CreateGameObject("Countdown")->AddComponent<TimeHandler>();
    timer->mints = c.mints;
    timer->secnds = c.secnds;
    timer->timerTxt = label;
    timer->LevelFail = failPanel;

    runSeconds(1.5);
    EXPECT_EQ(label->text, *c.firstReading ? c.firstReading : "designer");
    runSeconds(c.runsOutAfter - 2.0);
    EXPECT_EQ(failPanel->activeSelf(), c.runsOutAfter < 2.0);
    runSeconds(1.0);
    EXPECT_TRUE(failPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(TimeHandlerStarts, TimeHandlerClock,
                         ::testing::Values(Clock{0, 1, "", 1.0}, Clock{0, 2, "0:1", 2.0},
                                           Clock{1, 60, "1:59", 120.0}, Clock{1, 1, "0:60", 61.0},
                                           Clock{2, 5, "2:4", 125.0}));

}  // namespace
}  // namespace nextstop::testing
