// The indicators: three buttons switch left, right and hazard; the lit lamps pulse once a
// second with the game clock, each lamp glowing on its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicle/CarLights.h"

namespace nextstop::testing {
namespace {

// Fifteen of these steps make a quarter of a second, sixty a whole pulse.
constexpr float kFrame = 1.f / 60.f;
// Differs from kDark in name and colour, so comparing a lamp's material tells which of the two it
// was given.
const Material kLit{"LightOn", {1, 0.6f, 0, 1}, {0, 0, 0, 0}, {}, 1};
const Material kDark{"LightOff", {0.3f, 0.2f, 0, 1}, Color::black(), {}, 1};

// A bus with two lamps and its indicators, built in code.
class Indicators : public ::testing::Test {
protected:
    // Leaves the objects to build(), so that a test can first choose what state they are created
    // in.
    Indicators() {
        registerAllClasses();
        Log::Reset();
    }
    // The time scale outlives the fixture. Putting it back here covers a test that ends early with
    // the clock stopped.
    ~Indicators() override { Time::timeScale = 1; }

    // `before` runs on the staged indicators, before they are created.
    void build(void (*before)(CarLights&, MeshRenderer&, MeshRenderer&) = nullptr) {
        auto bus = world.makeStaged("Bus");
        auto leftObject = world.makeStaged("LampLeft");
        auto rightObject = world.makeStaged("LampRight");
        leftObject->SetParent(bus.get());
        rightObject->SetParent(bus.get());
        left = leftObject->AddComponent<MeshRenderer>();
        right = rightObject->AddComponent<MeshRenderer>();
        lights = bus->AddComponent<CarLights>();
        lights->turnSignalLeft = left;
        lights->turnSignalRight = right;
        lights->LightOn = kLit;
        lights->LightOff = kDark;
        // Runs after the normal set-up and before adoption, so whatever it changes is the state
        // that creation finds.
        if (before) before(*lights, *left, *right);
        // The world becomes the owner. The fixture's plain pointers stay good because moving a
        // unique_ptr does not move the object it holds.
        std::vector<std::unique_ptr<GameObject>> objects;
        objects.push_back(std::move(bus));
        objects.push_back(std::move(leftObject));
        objects.push_back(std::move(rightObject));
        world.adopt(std::move(objects));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // Runs frames until the game clock reaches `t`.
    void runTo(double t) {
        while (Time::time < t - 1e-6) world.Frame(kFrame);
    }

    World world;
    CarLights* lights = nullptr;
    MeshRenderer* left = nullptr;
    MeshRenderer* right = nullptr;
};

::testing::AssertionResult pulsing(const MeshRenderer& lamp, float p) {
    // The material comes first: a lamp with the right glow on the wrong material still fails.
    if (lamp.material != kLit) return ::testing::AssertionFailure() << "shows " << lamp.material.name;
    const Color& e = lamp.emission;
    // All four channels, alpha too, must match. The pulse moves by about 0.033 a frame, so a
    // margin of 0.001 also catches a lamp that is one frame out.
    for (float c : {e.r, e.g, e.b, e.a})
        if (std::fabs(c - p) > 1e-3f)
            return ::testing::AssertionFailure()
                   << "glows (" << e.r << ", " << e.g << ", " << e.b << ", " << e.a << "), wanted " << p;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult dark(const MeshRenderer& lamp) {
    // Both halves count: the dark material alone is not enough if the emission of an earlier pulse
    // is left behind.
    if (lamp.material != kDark) return ::testing::AssertionFailure() << "shows " << lamp.material.name;
    if (lamp.emission != Color::black()) return ::testing::AssertionFailure() << "still glows";
    return ::testing::AssertionSuccess();
}

TEST_F(Indicators, StartOffWithBothLampsDark) {
    build([](CarLights& c, MeshRenderer& l, MeshRenderer& r) {
        // Everything is left on by the hook, so the checks below pass only if creation itself
        // clears it. No frame is run in between.
        c.lefton = c.righton = c.bothOn = true;
        l.material = kLit;
        r.material = kLit;
        r.emission = Color::white();
    });
    EXPECT_FALSE(lights->lefton);
    EXPECT_FALSE(lights->righton);
    EXPECT_FALSE(lights->bothOn);
    EXPECT_TRUE(dark(*left));
    EXPECT_TRUE(dark(*right));
}

// --- the three buttons ------------------------------------------------------------------------

enum class Press { Left, Right, Hazard };

// One press and the three flags expected straight after it.
struct After {
    Press press;
    bool left, right, both;
};

struct Presses {
    // Also used as the test's name suffix, so it must be unique in the table and hold only
    // characters gtest accepts there.
    const char* name;
    std::vector<After> steps;
};

class IndicatorButtons : public Indicators, public ::testing::WithParamInterface<Presses> {};

TEST_P(IndicatorButtons, SwitchTheFlags) {
    build();
    int n = 0;
    // The steps share one set of lights, so each press starts from the flags the previous one
    // left.
    for (const After& step : GetParam().steps) {
        switch (step.press) {
            case Press::Left: lights->LeftSignal(); break;
            case Press::Right: lights->RightSignal(); break;
            case Press::Hazard: lights->BothOn(); break;
        }
        // Counted from one, so a failure message names the press as a reader would count it in the
        // table.
        ++n;
        EXPECT_EQ(lights->lefton, step.left) << "after press " << n;
        EXPECT_EQ(lights->righton, step.right) << "after press " << n;
        EXPECT_EQ(lights->bothOn, step.both) << "after press " << n;
    }
}

// The rows spell out the rules. A side button flips its own flag, clears the other side and leaves
// the hazard flag alone. The hazard button clears both sides when it goes on, but keeps them when
// it goes off. So hazard, left, hazard ends with left on, while left, hazard, hazard ends with
// everything off.
INSTANTIATE_TEST_SUITE_P(
    Sequences, IndicatorButtons,
    ::testing::Values(
        Presses{"LeftTwice", {{Press::Left, true, false, false}, {Press::Left, false, false, false}}},
        Presses{"RightTwice", {{Press::Right, false, true, false}, {Press::Right, false, false, false}}},
        Presses{"RightThenLeft", {{Press::Right, false, true, false}, {Press::Left, true, false, false}}},
        Presses{"LeftThenRight", {{Press::Left, true, false, false}, {Press::Right, false, true, false}}},
        Presses{"HazardThenLeftThenHazard",
                {{Press::Hazard, false, false, true},
                 {Press::Left, true, false, true},
                 {Press::Hazard, true, false, false}}},
        Presses{"HazardWhileLeftThenHazard",
                {{Press::Left, true, false, false},
                 {Press::Hazard, false, false, true},
                 {Press::Hazard, false, false, false}}},
        Presses{"SidesUnderHazard",
                {{Press::Hazard, false, false, true},
                 {Press::Right, false, true, true},
                 {Press::Left, true, false, true},
                 {Press::Left, false, false, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what the lamps show each frame -----------------------------------------------------------

struct Display {
    const char* name;
    bool left, right, both;
    // What should be seen, as opposed to the flags above: with the hazard flag set both lamps are
    // lit, whatever the sides say.
    bool leftLit, rightLit;
};

class IndicatorDisplay : public Indicators, public ::testing::WithParamInterface<Display> {};

TEST_P(IndicatorDisplay, LightsThePulsingLampsAndDarkensTheOthers) {
    build();
    lights->bothOn = true;  // both lamps glowing first, so a lamp going dark must lose its glow
    // Twelve frames in, the pulse is near 0.4, so both lamps have a real glow to lose.
    runTo(0.2);
    const Display& d = GetParam();
    // The flags are written directly, not through the buttons, so a row can set any combination
    // without a press clearing one of them.
    lights->lefton = d.left;
    lights->righton = d.right;
    lights->bothOn = d.both;
    runTo(0.25);  // half way up: p = 0.5
    if (d.leftLit) EXPECT_TRUE(pulsing(*left, 0.5f)) << "left";
    else EXPECT_TRUE(dark(*left)) << "left";
    if (d.rightLit) EXPECT_TRUE(pulsing(*right, 0.5f)) << "right";
    else EXPECT_TRUE(dark(*right)) << "right";
}

// The last two rows set a side together with the hazard flag; the lamp on the other side must
// pulse as well.
INSTANTIATE_TEST_SUITE_P(States, IndicatorDisplay,
                         ::testing::Values(Display{"Off", false, false, false, false, false},
                                           Display{"Left", true, false, false, true, false},
                                           Display{"Right", false, true, false, false, true},
                                           Display{"Hazard", false, false, true, true, true},
                                           Display{"HazardOverLeft", true, false, true, true, true},
                                           Display{"HazardOverRight", false, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Indicators, SwitchingHazardOffShowsTheSideStillOn) {
    build();
    lights->BothOn();
    // Pressed after the hazard button on purpose: in the other order the hazard press would clear
    // the left flag and nothing would be left to show.
    lights->LeftSignal();
    runTo(0.25);
    EXPECT_TRUE(pulsing(*left, 0.5f));
    EXPECT_TRUE(pulsing(*right, 0.5f));
    lights->BothOn();
    // The flags have changed but the lamps are looked at only after a frame has had the chance to
    // update them.
    frames(1);
    EXPECT_TRUE(dark(*right));
    // The clock has moved one frame past 0.25 s, to about 0.267, where the pulse is about 0.533.
    // Asking pulse() for the value avoids writing that number out.
    EXPECT_TRUE(pulsing(*left, CarLights::pulse(Time::time)));
}

TEST_F(Indicators, OnlyThePulsingLampGlowsAndTheLitMaterialStaysAsDesigned) {
    build();
    lights->LeftSignal();
    runTo(0.25);
    // Goes through drawEmission() instead of the emission field that pulsing() reads, so the glow
    // is checked on that path too.
    Color glow = left->drawEmission();
    EXPECT_NEAR(glow.r, 0.5f, 1e-3f);
    EXPECT_NEAR(glow.a, 0.5f, 1e-3f);
    EXPECT_EQ(right->drawEmission(), Color::black());
    EXPECT_EQ(lights->LightOn, kLit) << "the pulse works on the lamp, not on the shared material";
    EXPECT_EQ(left->material, kLit);
}

// --- the pulse --------------------------------------------------------------------------------

struct PulseAt {
    // A double, because an hour into the game a float is too coarse: 3600.9 would be off by about
    // 0.0001 and the pulse by twice that, well over the 0.00001 allowed.
    double t;
    float p;
};

class IndicatorPulse : public ::testing::TestWithParam<PulseAt> {};

TEST_P(IndicatorPulse, IsATriangleOfOneSecond) {
    // Calls the pulse as a plain function of time, so no world or lamp is needed.
    EXPECT_NEAR(CarLights::pulse(GetParam().t), GetParam().p, 1e-5f) << "at " << GetParam().t;
}

// Only the fraction of the second matters. It climbs at twice the time up to the half and falls
// back after it: 1.1 gives 2 x 0.1 = 0.2 on the way up, and 3600.9 gives 2 x (1 - 0.9) = 0.2 on
// the way down.
INSTANTIATE_TEST_SUITE_P(GameClock, IndicatorPulse,
                         ::testing::Values(PulseAt{0, 0}, PulseAt{0.25, 0.5f}, PulseAt{0.5, 1},
                                           PulseAt{0.75, 0.5f}, PulseAt{1, 0}, PulseAt{1.1, 0.2f},
                                           PulseAt{1.5, 1}, PulseAt{2, 0}, PulseAt{3600.5, 1},
                                           PulseAt{3600.9, 0.2f}));

TEST_F(Indicators, PulseIsWhiteAtTheHalfSecondAndDarkAtTheWholeSecond) {
    build();
    lights->BothOn();
    runTo(0.5);
    EXPECT_TRUE(pulsing(*left, 1));
    EXPECT_TRUE(pulsing(*right, 1));
    // The triangle meets itself at zero here, so a clock that lands a hair before or after the
    // whole second still gives almost no glow.
    runTo(1.0);
    EXPECT_TRUE(pulsing(*left, 0));
    EXPECT_TRUE(pulsing(*right, 0));
    EXPECT_EQ(left->material, kLit) << "a lamp at zero glow still shows the lit material";
}

TEST_F(Indicators, PulseStandsStillWhileTheGameIsPaused) {
    build();
    lights->RightSignal();
    runTo(0.25);
    ASSERT_TRUE(pulsing(*right, 0.5f));
    Time::timeScale = 0;
    // Forty frames would be two thirds of a second on a running clock, taking the pulse to about
    // 0.17, so a lamp that kept going could not pass by chance.
    frames(40);
    EXPECT_TRUE(pulsing(*right, 0.5f));
    Time::timeScale = 1;
    // Fifteen frames on from 0.25 s is 0.5 s, the peak. Reaching it exactly shows that the paused
    // frames were not saved up and added afterwards.
    frames(15);
    EXPECT_TRUE(pulsing(*right, 1));
}

}  // namespace
}  // namespace nextstop::testing
