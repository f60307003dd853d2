// The frame-rate readout: whole frames per second of the frame's real length, truncated,
// whether or not the game is paused; a frame that measures nothing keeps the last readout.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/ClassRegistry.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicle/FPSDisplay.h"

namespace nextstop::testing {
namespace {

// Runs FPSDisplay inside a real World and reads back both of its outputs, the integer avgFrameRate
// and the string on the Text it is linked to. The fixture puts both components on one object and
// joins them by hand, and a test then passes a frame length to world.Frame before reading the
// result. Time::timeScale outlives the fixture, so the destructor puts it back to 1 for whichever
// test runs next.
class Readout : public ::testing::Test {
protected:
    Readout() {
        registerAllClasses();
        GameObject* o = world.CreateGameObject("Fps");
        text = o->AddComponent<Text>();
        text->text = "FPS";
        display = o->AddComponent<FPSDisplay>();
        display->display_Text = text;
    }
    ~Readout() override { Time::timeScale = 1; }

    World world;
    Text* text = nullptr;
    FPSDisplay* display = nullptr;
};

struct FrameTime {
    const char* name;
    float seconds;
    int32_t rate;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure.
    friend void PrintTo(const FrameTime& c, std::ostream* os) { *os << c.name; }
};

class ReadoutRate : public Readout, public ::testing::WithParamInterface<FrameTime> {};

TEST_P(ReadoutRate, ShowsTheTruncatedRateOfTheFrame) {
    world.Frame(GetParam().seconds);
    EXPECT_EQ(display->avgFrameRate, GetParam().rate);
    EXPECT_EQ(text->text, std::to_string(GetParam().rate) + " FPS");
}

// As a float, 1/60 is slightly more than a sixtieth, so its inverse is about 59.999997 and
// truncates to 59. In the same way 0.3 gives 3.33 and shows 3.
INSTANTIATE_TEST_SUITE_P(Frames, ReadoutRate,
                         ::testing::Values(FrameTime{"Fifty", 0.02f, 50}, FrameTime{"Twenty", 0.05f, 20},
                                           FrameTime{"SixtyFallsShort", 1.f / 60.f, 59},
                                           FrameTime{"AThird", 0.3f, 3},
                                           FrameTime{"LongerThanAScaledFrameMayBe", 0.25f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Readout, CountsRealTimeWhileThePauseHoldsTheGame) {
    // With the scale at 0 the scaled frame length is 0 too, so a readout based on it would measure
    // nothing and still show "FPS".
    Time::timeScale = 0;
    world.Frame(0.02f);
    EXPECT_EQ(text->text, "50 FPS");
}

class ReadoutNoMeasure : public Readout, public ::testing::WithParamInterface<float> {};

TEST_P(ReadoutNoMeasure, KeepsWhatItShowed) {
    world.Frame(GetParam());
    EXPECT_EQ(text->text, "FPS") << "the designer's text until a frame measures something";
    EXPECT_EQ(display->avgFrameRate, 0);
    // One measured frame between two unmeasured ones separates keeping the last rate from falling
    // back to the starting text.
    world.Frame(0.02f);
    world.Frame(GetParam());
    EXPECT_EQ(text->text, "50 FPS");
    EXPECT_EQ(display->avgFrameRate, 50);
}

// The inverse of 1e-12 is 1e12, far above the roughly 2.1e9 an int32_t can hold, so it must count
// as no measure, just like zero.
INSTANTIATE_TEST_SUITE_P(FrameTimes, ReadoutNoMeasure, ::testing::Values(0.f, 1e-12f),
                         [](const auto& info) { return std::string(info.param == 0.f ? "Zero" : "BeyondAnyRate"); });

}  // namespace
}  // namespace nextstop::testing
