// The on-screen driving controls: the pedals and the left and right controls feed the bus
// being driven, the scheme in force decides which steering controls are shown, and the wheel
// turns with the finger around its centre, stops at full lock and springs back when let go.

#include "vehicle/DrivingControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/ClassRegistry.h"
#include "level/GuiManager.h"
#include "level/levelFail.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicle/BusDriver.h"
#include "vehicle/ControlSelection.h"

namespace nextstop::testing {
namespace {

// Lays out pedals, steering buttons and a wheel at fixed screen rectangles, feeds a World with
// pointer or touch input, and reads the result from the BusDriver's inputs and the DrivingControls
// component. SetUp wires the controls to one bus; a test then picks a scheme through the global
// flags, moves fingers with mouse() or fingers(), each of which runs a frame, and checks what came
// out. The scheme flags and the time scale outlive a test, so they are reset both before and after
// it.
constexpr Rect kForward{1120, 480, 120, 200};
constexpr Rect kReverse{980, 480, 120, 200};
constexpr Rect kBrake{40, 480, 120, 200};
// None of the rectangles overlap, so a finger at the centre of one presses that control alone.
constexpr Rect kLeft{200, 560, 100, 100};
constexpr Rect kRight{320, 560, 100, 100};
constexpr Rect kWheel{540, 260, 200, 200};
// The middle of kWheel: 540 + 200 / 2 and 260 + 200 / 2.
constexpr Vector2 kWheelCentre{640, 360};
// Less than the wheel's half width of 100, so a grab at any angle lands inside its rectangle.
constexpr float kGrip = 80;  // how far from the wheel's centre the finger holds it

Vector2 on(Rect r) { return r.center(); }

// Where a finger on the wheel's rim is, `degrees` clockwise from the top.
Vector2 onRim(float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    // Screen y grows downwards, so the cosine is subtracted: 0 degrees gives (640, 280), above the
    // centre, and 90 gives (720, 360), to its right.
    return {kWheelCentre.x + kGrip * std::sin(a), kWheelCentre.y - kGrip * std::cos(a)};
}

class DrivingControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalFlags();
        Time::Reset();
        Log::Reset();
        bus = makeBus("Bus");

        forward = hold("Accelerator", kForward);
        reverse = hold("Reverse", kReverse);
        brake = hold("Brake", kBrake);
        group = world.CreateGameObject("ButtonControls");
        left = hold("Left", kLeft, group);
        right = hold("Right", kRight, group);
        wheel = hold("Wheel", kWheel);
        // Lets a finger that slides off the rectangle go on holding the wheel, which the far-away
        // positions in the wheel test depend on.
        wheel->keepOutside = true;

        controls = world.CreateGameObject("Controls")->AddComponent<DrivingControls>();
        controls->forwardPedal = forward;
        controls->reversePedal = reverse;
        controls->brakePedal = brake;
        controls->steerLeft = left;
        controls->steerRight = right;
        controls->buttonControls = group;
        controls->wheel = wheel;
    }
    void TearDown() override {
        resetGlobalFlags();
        Time::Reset();
    }

    // Held still: the test reads what the controls ask of it, not how it drives.
    BusDriver* makeBus(const std::string& name) {
        GameObject* o = world.CreateGameObject(name);
        o->AddComponent<Rigidbody>()->isKinematic = true;
        return o->AddComponent<BusDriver>();
    }
    PointerHold* hold(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* o = world.CreateGameObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        // With anchors and pivot all at the same corner, the position and size below are the
        // rectangle's own x, y, width and height.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        o->AddComponent<Image>();
        return o->AddComponent<PointerHold>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.f / 60.f);
    }
    // The pointer state stays set after the call, so later frames() calls go on with the same
    // press or release.
    void mouse(Vector2 at, bool down) {
        world.input().pointer = at;
        world.input().pointerDown = down;
        frames(1);
    }
    // One finger on each point, all this frame.
    void fingers(const std::vector<Vector2>& at) {
        auto& touches = world.input().touches;
        // The list is replaced on each call, so an empty list lifts every finger.
        touches.clear();
        for (size_t i = 0; i < at.size(); ++i)
            touches.push_back({static_cast<int>(i + 1), at[i], Touch::Phase::Began});
        frames(1);
    }
    // The wheel is shown only when the scheme and the wheelGui flag both allow it. The frame at
    // the end lets the controls switch it on before a test tries to grab it.
    void wheelMode() {
        ControlSelection::steering = true;
        GuiManager::steer = true;
        levelFail::wheelGui = true;
        frames(1);
    }
    float wheelTurn() const {
        // The wheel's top, as the screen shows it (the canvas's y is flipped in 3D).
        const Vector3 top = wheel->gameObject().localRotation() * Vector3::up();
        // Passing x before y measures the angle clockwise from straight up. The result stays
        // within -180 to 180, so a wheel turned by 270 reads as -90.
        return std::atan2(top.x, top.y) * Mathf::Rad2Deg;
    }

    World world;
    BusDriver* bus = nullptr;
    PointerHold *forward = nullptr, *reverse = nullptr, *brake = nullptr;
    PointerHold *left = nullptr, *right = nullptr, *wheel = nullptr;
    GameObject* group = nullptr;
    DrivingControls* controls = nullptr;
};

// --- pedals and steering controls ------------------------------------------------------------

struct PedalCase {
    const char* name;
    std::vector<Rect> held;
    float throttle;
    // Direction is a flag of its own: the reverse pedal gives throttle 1 with this set, not a
    // negative throttle.
    bool reverse;
    float brake, steer;
};

class DrivingControlsPedals : public DrivingControlsTest, public ::testing::WithParamInterface<PedalCase> {};

TEST_P(DrivingControlsPedals, HeldControlsBecomeTheBusInputs) {
    const PedalCase& c = GetParam();
    ControlSelection::simple = true;
    // One frame without fingers lets the scheme take effect before anything is pressed.
    frames(1);
    std::vector<Vector2> at;
    for (const Rect& r : c.held) at.push_back(on(r));
    fingers(at);
    // A reference to the live inputs, so the checks after letting go see the new values without
    // fetching them again.
    const VehicleInputs& in = bus->inputs;
    EXPECT_EQ(in.throttle, c.throttle);
    EXPECT_EQ(in.reverse, c.reverse);
    EXPECT_EQ(in.brake, c.brake);
    EXPECT_EQ(in.steer, c.steer);

    // Let go: everything back to rest.
    fingers({});
    EXPECT_EQ(in.throttle, 0.f);
    EXPECT_FALSE(in.reverse);
    EXPECT_EQ(in.brake, 0.f);
    EXPECT_EQ(in.steer, 0.f);
}

// Controls held together do not shut each other out: forward and brake both reach the bus, while
// left and right add up to a steer of 0.
INSTANTIATE_TEST_SUITE_P(DrivingControls, DrivingControlsPedals,
                         ::testing::Values(PedalCase{"Nothing", {}, 0, false, 0, 0},
                                           PedalCase{"Forward", {kForward}, 1, false, 0, 0},
                                           PedalCase{"Reverse", {kReverse}, 1, true, 0, 0},
                                           PedalCase{"Brake", {kBrake}, 0, false, 1, 0},
                                           PedalCase{"ForwardAndBrake", {kForward, kBrake}, 1, false, 1, 0},
                                           PedalCase{"Left", {kLeft}, 0, false, 0, -1},
                                           PedalCase{"Right", {kRight}, 0, false, 0, 1},
                                           PedalCase{"LeftAndRight", {kLeft, kRight}, 0, false, 0, 0},
                                           PedalCase{"RightWhileDriving", {kForward, kRight}, 1, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- which steering controls are shown -------------------------------------------------------

enum class Scheme { None, Simple, Tilt, Steering };

struct ShownCase {
    const char* name;
    Scheme scheme;
    // Whether the wheel may be drawn at all; the rows show that it matters only under the steering
    // scheme.
    bool wheelGui;
    bool groupShown, wheelShown;
};

class DrivingControlsShown : public DrivingControlsTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(DrivingControlsShown, TheSchemeInForceDecidesWhatIsShown) {
    const ShownCase& c = GetParam();
    ControlSelection::simple = c.scheme == Scheme::Simple;
    ControlSelection::tilt = c.scheme == Scheme::Tilt;
    ControlSelection::steering = c.scheme == Scheme::Steering;
    GuiManager::steer = true;
    levelFail::wheelGui = c.wheelGui;
    // Start from the opposite, so that leaving things alone shows.
    group->SetActive(!c.groupShown);
    // A control that is already in the expected state would pass even if nothing had been done, so
    // both start the wrong way round.
    wheel->gameObject().SetActive(!c.wheelShown);
    frames(2);
    EXPECT_EQ(group->activeSelf(), c.groupShown);
    EXPECT_EQ(wheel->gameObject().activeSelf(), c.wheelShown);
}

// With no scheme chosen the buttons are shown, even where the wheel is allowed. Steering with the
// wheel not drawn shows neither, so the buttons do not step in for it.
INSTANTIATE_TEST_SUITE_P(DrivingControls, DrivingControlsShown,
                         ::testing::Values(ShownCase{"Simple", Scheme::Simple, false, true, false},
                                           ShownCase{"SimpleWheelAllowed", Scheme::Simple, true, true, false},
                                           ShownCase{"Tilt", Scheme::Tilt, false, false, false},
                                           ShownCase{"TiltWheelAllowed", Scheme::Tilt, true, false, false},
                                           ShownCase{"Steering", Scheme::Steering, true, false, true},
                                           ShownCase{"SteeringWheelNotDrawn", Scheme::Steering, false, false, false},
                                           ShownCase{"NoScheme", Scheme::None, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the wheel -------------------------------------------------------------------------------

TEST_F(DrivingControlsTest, WheelFollowsTheFingerAroundItsCentre) {
    wheelMode();
    ASSERT_TRUE(wheel->gameObject().activeInHierarchy());
    // The first press only sets the angle that later movement is measured from.
    mouse(onRim(0), true);
    EXPECT_NEAR(controls->wheelAngle, 0.f, 1e-3f) << "grabbing alone turns nothing";
    mouse(onRim(90), true);
    EXPECT_NEAR(controls->wheelAngle, 90.f, 0.01f);
    EXPECT_NEAR(bus->inputs.wheelAngle, 90.f, 0.01f);
    EXPECT_TRUE(Quaternion::Angle(wheel->gameObject().localRotation(), Quaternion::Euler(0, 0, -90)) < 0.1f);
    EXPECT_NEAR(wheelTurn(), 90.f, 0.1f) << "its top now points right";

    // Off the wheel the finger still turns it; only the angle around the centre counts.
    mouse({kWheelCentre.x + 500, kWheelCentre.y - 500}, true);
    EXPECT_NEAR(controls->wheelAngle, 45.f, 0.01f);
    // Straight left of the centre, nearer than the usual grip. From 45 the turn is 135 back to
    // -90, the shorter way round, and not 225 forward to 270.
    mouse({kWheelCentre.x - 30, kWheelCentre.y}, true);
    EXPECT_NEAR(controls->wheelAngle, -90.f, 0.01f);
    EXPECT_NEAR(wheelTurn(), -90.f, 0.1f);
}

TEST_F(DrivingControlsTest, RegrabbingTurnsFromWhereTheWheelStands) {
    wheelMode();
    controls->wheelReturnSpeed = 0;  // stays where it was left
    mouse(onRim(0), true);
    mouse(onRim(60), true);
    // Released at the same spot, so the wheel gets no last turn from the release itself.
    mouse(onRim(60), false);
    // Grabbed again elsewhere: no jump to the finger's angle.
    mouse(onRim(-120), true);
    EXPECT_NEAR(controls->wheelAngle, 60.f, 0.01f);
    // From -120 to -90 is 30 degrees clockwise, added to the 60 the wheel already stood at.
    mouse(onRim(-90), true);
    EXPECT_NEAR(controls->wheelAngle, 90.f, 0.01f);
}

class DrivingControlsLock : public DrivingControlsTest, public ::testing::WithParamInterface<float> {};

TEST_P(DrivingControlsLock, FullCirclesStopAtFullLock) {
    const float way = GetParam();  // +1 clockwise, -1 counterclockwise
    wheelMode();
    controls->maxWheelAngle = 270;
    mouse(onRim(0), true);
    // 24 steps of 30 degrees make 720. Small steps matter: a finger's angle alone cannot tell a
    // jump of more than half a circle from a shorter one the other way.
    for (int step = 1; step <= 24; ++step) mouse(onRim(way * step * 30.f), true);  // two turns
    EXPECT_NEAR(controls->wheelAngle, way * 270.f, 0.01f);
    EXPECT_NEAR(bus->inputs.wheelAngle, way * 270.f, 0.01f);
    // A turn of 270 clockwise leaves the top pointing left, which wheelTurn() reports as -90.
    EXPECT_NEAR(wheelTurn(), way * -90.f, 0.1f) << "three quarters of a turn";
    // Turned back, it answers at once.
    mouse(onRim(way * (24 * 30.f - 30.f)), true);
    EXPECT_NEAR(controls->wheelAngle, way * 240.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(DrivingControls, DrivingControlsLock, ::testing::Values(1.f, -1.f),
                         [](const auto& info) { return std::string(info.param > 0 ? "Clockwise" : "Counterclockwise"); });

class DrivingControlsReturn : public DrivingControlsTest, public ::testing::WithParamInterface<float> {};

// Run at time scales 1 and 0 with the same expected angles, so a return driven by scaled time
// would fail the second run by not moving.
TEST_P(DrivingControlsReturn, LetGoItSpringsBackInUnscaledTime) {
    wheelMode();
    mouse(onRim(0), true);
    mouse(onRim(90), true);
    ASSERT_NEAR(controls->wheelAngle, 90.f, 0.01f);
    Time::timeScale = GetParam();
    GuiManager::isControl = true;  // at time scale 0, the settings panel keeps the wheel on
    // The frame that sees the release already turns the wheel back by one step, from 90 to 84.
    mouse(onRim(90), false);
    // 360 degrees a second: 6 a frame.
    EXPECT_NEAR(controls->wheelAngle, 84.f, 0.01f);
    frames(4);
    EXPECT_NEAR(controls->wheelAngle, 60.f, 0.01f);
    // Ten frames of 6 degrees cover the remaining 60; the eleventh leaves room for rounding. The
    // check below is exact, so the last step has to stop at zero instead of passing it.
    frames(11);
    EXPECT_EQ(controls->wheelAngle, 0.f);
    EXPECT_EQ(bus->inputs.wheelAngle, 0.f);
    EXPECT_NEAR(wheelTurn(), 0.f, 0.01f);
    frames(5);
    EXPECT_EQ(controls->wheelAngle, 0.f) << "no overshoot";
}

INSTANTIATE_TEST_SUITE_P(DrivingControls, DrivingControlsReturn, ::testing::Values(1.f, 0.f),
                         [](const auto& info) { return std::string(info.param > 0 ? "Running" : "Stopped"); });

// --- which bus -------------------------------------------------------------------------------

TEST_F(DrivingControlsTest, FeedsTheActiveBusOnly) {
    BusDriver* spare = makeBus("SpareBus");
    // Switched off before the first frame, so the controls have just one active bus to find.
    spare->gameObject().SetActive(false);
    ControlSelection::simple = true;
    fingers({on(kForward)});
    EXPECT_EQ(bus->inputs.throttle, 1.f);
    EXPECT_EQ(spare->inputs.throttle, 0.f);

    // The bus being driven goes away and the other one comes: the controls move with them.
    bus->gameObject().SetActive(false);
    spare->gameObject().SetActive(true);
    fingers({on(kForward), on(kRight)});
    EXPECT_EQ(spare->inputs.throttle, 1.f);
    EXPECT_EQ(spare->inputs.steer, 1.f);
    // Steer is the input that tells: the right control was not held while this bus was being
    // driven, so a 1 here could only come from feeding both buses.
    EXPECT_EQ(bus->inputs.steer, 0.f);
    EXPECT_EQ(controls->vehicle(), spare);

    // Lets go while the spare bus is still the driven one, before the two change places again.
    fingers({});
    spare->gameObject().SetActive(false);
    bus->gameObject().SetActive(true);
    fingers({on(kBrake)});
    EXPECT_EQ(bus->inputs.brake, 1.f);
    EXPECT_EQ(spare->inputs.brake, 0.f);
    // The controls find the first bus again after it was away, so the choice is not fixed once
    // made.
    EXPECT_EQ(controls->vehicle(), bus);
}

// The fixture's bus is created in SetUp, ahead of this second one, and that order decides. The
// other bus must get nothing, or one pedal would drive both.
TEST_F(DrivingControlsTest, WithTwoActiveBusesTheFirstIsDriven) {
    BusDriver* second = makeBus("SecondBus");
    ControlSelection::simple = true;
    fingers({on(kForward)});
    EXPECT_EQ(bus->inputs.throttle, 1.f);
    EXPECT_EQ(second->inputs.throttle, 0.f);
}

}  // namespace
}  // namespace nextstop::testing
