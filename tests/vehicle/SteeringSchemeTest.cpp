/*
 * Runs chooseSteering through a table of situations and compares the switches it returns. The
 * previous switches go in as an argument, while the other inputs are static state in
 * ControlSelection, Time and GuiManager, which has to be set before the call. That state is shared
 * by the whole process, so it is reset after each case.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "content/ClassRegistry.h"
#include "level/GuiManager.h"
#include "platform/Time.h"
#include "vehicle/ControlSelection.h"
#include "vehicle/SteeringScheme.h"

namespace nextstop {
namespace {

// Rows fill this by position, and swapping two neighbouring bools would still compile, so a change
// to the field order must be carried through every row.
struct SchemeCase {
    const char* what;
    bool simple, tilt, steering;
    float timeScale;
    bool steer, isControl;
    SteeringSwitches previous, expected;
    // Names the case by what it is, so the test's name stays the same from run to run.
    friend void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.what; }
};

class SteeringScheme : public ::testing::TestWithParam<SchemeCase> {
protected:
    void TearDown() override {
        resetGlobalFlags();
        Time::Reset();
    }
};

TEST_P(SteeringScheme, FirstRuleThatAppliesWins) {
    const SchemeCase& c = GetParam();
    // Every static input is written for each case, so no row leans on a default.
    ControlSelection::simple = c.simple;
    ControlSelection::tilt = c.tilt;
    ControlSelection::steering = c.steering;
    Time::timeScale = c.timeScale;
    GuiManager::steer = c.steer;
    GuiManager::isControl = c.isControl;
    EXPECT_EQ(chooseSteering(c.previous), c.expected) << c.what;
}

// Tilt comes first, the wheel second; kNone is also the answer expected for the buttons.
constexpr SteeringSwitches kNone{false, false}, kTilt{true, false}, kWheel{false, true}, kBoth{true, true};

// The wheel row needs steering plus either scale 1 with steer or scale 0 with isControl; then tilt
// wins, then simple. With none of these the previous switches stay, except that scale 0 drops the
// wheel: kBoth becomes kTilt.
INSTANTIATE_TEST_SUITE_P(
    Rules, SteeringScheme,
    ::testing::Values(
        SchemeCase{"wheel in play", false, false, true, 1, true, false, kNone, kWheel},
        SchemeCase{"wheel over simple and tilt", true, true, true, 1, true, false, kTilt, kWheel},
        SchemeCase{"wheel with the settings open", false, false, true, 0, false, true, kNone, kWheel},
        SchemeCase{"wheel, paused: falls to simple", true, false, true, 0, true, false, kWheel, kNone},
        SchemeCase{"wheel, level over: falls to tilt", false, true, true, 1, false, false, kWheel, kTilt},
        SchemeCase{"wheel alone, paused: keeps tilt state, wheel off", false, false, true, 0, true, false, kBoth, kTilt},
        SchemeCase{"tilt with simple set too", true, true, false, 1, true, false, kNone, kTilt},
        SchemeCase{"buttons", true, false, false, 1, true, false, kTilt, kNone},
        SchemeCase{"nothing set, running: previous kept", false, false, false, 1, false, false, kBoth, kBoth},
        SchemeCase{"nothing set, stopped: wheel off", false, false, false, 0, false, false, kWheel, kNone},
        SchemeCase{"time scale neither 0 nor 1 is no wheel", false, false, true, 0.5f, true, true, kTilt, kTilt}));

}  // namespace
}  // namespace nextstop
