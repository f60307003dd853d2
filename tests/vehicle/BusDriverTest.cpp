// The bus on its wheels: it rests on its springs, pulls away to about 50 km/h and no further,
// coasts down off the throttle, stops in a short distance, backs up, steers the way it is told
// (less at speed, keys and buttons eased in and out), goes nowhere while held still, and
// listens to the steering scheme the player picked.

#include "vehicle/BusDriver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/ClassRegistry.h"
#include "level/GuiManager.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicle/ControlSelection.h"

namespace nextstop::testing {
namespace {

constexpr float kTile = 20.f;

// A bus on a tiled road with its four wheel models, stepped at 60 frames a second. Tests set
// driver->inputs or press keys, run frames and read the result back from the driver and the body.
class BusOnRoad : public ::testing::Test {
protected:
    BusOnRoad() {
        TypeRegistry::add<Rigidbody>("Rigidbody");
        TypeRegistry::add<BoxCollider>("BoxCollider");
        TypeRegistry::add<BusDriver>("BusDriver");
        Log::Reset();

        // Tiles rather than one huge box: rays against a huge box come back centimetres off.
        for (int x = -1; x <= 1; ++x)
            for (int z = -10; z <= 30; ++z) {
                GameObject* road = world.CreateGameObject("Road");
                // The tiles are centred on multiples of 20 m with their tops at height 0. The
                // indices give a road from z -210 to 610, enough for the long runs forward and for
                // backing up.
                road->setPosition({x * kTile, -0.5f, z * kTile});
                road->AddComponent<BoxCollider>()->size = {kTile, 1, kTile};
            }

        bus = world.CreateGameObject("Bus");
        bus->tag = "Player";
        bus->setPosition({0, 2.f, 0});
        bus->AddComponent<BoxCollider>()->size = {2.5f, 3, 12};
        rb = bus->AddComponent<Rigidbody>();
        rb->mass = 12000;
        driver = bus->AddComponent<BusDriver>();
        for (int i = 0; i < 4; ++i) {
            GameObject* w = world.CreateGameObject("Wheel" + std::to_string(i));
            driver->wheelVisuals.push_back(w);
            // Kept in the same order as driver->wheelVisuals, so wheels[i] belongs to
            // wheelPositions[i]. Indices 0 and 1 are the front wheels and 2 and 3 the rear ones.
            wheels.push_back(w);
        }
    }
    // The scheme flags and the time scale are global, so a test that changes them would otherwise
    // affect the next one.
    ~BusOnRoad() override {
        resetGlobalFlags();
        Time::Reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.f / 60.f);
    }
    // Rounds to the nearest frame, so a product that falls just short of a whole number in
    // floating point does not lose one.
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    // On its springs and at rest before each manoeuvre.
    void settle() { seconds(2); }
    float speed() const { return driver->forwardSpeed(); }
    // A key stays down until it is released here; running frames does not let it go.
    void key(Key k, bool down) { world.input().setKey(k, down); }
    // Full throttle until the bus runs at least `v` m/s; false if it never gets there.
    bool accelerateTo(float v, float within = 20) {
        driver->inputs.throttle = 1;
        for (int i = 0; i < within * 60 && speed() < v; ++i) frames(1);
        // The throttle is released whether or not the speed was reached, so the bus is coasting
        // when this returns. A test that needs to hold its speed has to set the throttle again.
        driver->inputs.throttle = 0;
        return speed() >= v;
    }

    World world;
    GameObject* bus = nullptr;
    Rigidbody* rb = nullptr;
    BusDriver* driver = nullptr;
    std::vector<GameObject*> wheels;
};

TEST_F(BusOnRoad, RestsOnItsFourWheelsWithoutCreeping) {
    // These mounts sit 1.6 m below the bus's centre, 0.1 m under the bottom of its 3 m high box,
    // unlike the default ones in the next test.
    driver->wheelPositions = {{-1.1f, -1.6f, 4.f}, {1.1f, -1.6f, 4.f}, {-1.1f, -1.6f, -3.6f}, {1.1f, -1.6f, -3.6f}};
    bus->setPosition({0, 2.6f, 0});
    settle();
    const Vector3 rested = bus->position();
    seconds(3);
    EXPECT_EQ(driver->groundedWheels(), 4);
    EXPECT_LT(Vector3::Distance(bus->position(), rested), 0.02f);
    // Half the box's height is 1.5 m, so this is the gap between the underside and the road.
    EXPECT_GT(bus->position().y - 1.5f, 0.2f) << "the body rides clear of the road";
    EXPECT_GT(bus->up().y, 0.999f) << "level";
}

TEST_F(BusOnRoad, MountsInsideTheBodyStillFindTheRoad) {
    // The default mounts sit inside the bus's own box; its own collider must not hold it up.
    settle();
    EXPECT_EQ(driver->groundedWheels(), 4);
    const float clearance = bus->position().y - 1.1f;  // mount height above the road
    // An unloaded spring would leave the mount at rest length plus wheel radius, and a fully
    // compressed one at the radius alone. Lying strictly between them shows that the springs carry
    // the bus.
    EXPECT_LT(clearance, driver->suspensionRestLength + driver->wheelRadius);
    EXPECT_GT(clearance, driver->wheelRadius);
}

TEST_F(BusOnRoad, PullsAwayToAboutFiftyKmhAndNoFurther) {
    settle();
    driver->inputs.throttle = 1;
    seconds(5);
    EXPECT_GT(speed(), 6.f) << "gets going briskly";
    seconds(25);
    // The two limits are 45 and 54 km/h.
    EXPECT_GT(speed(), 12.5f);
    EXPECT_LT(speed(), 15.f);
    EXPECT_GT(bus->position().z, 200.f);
    EXPECT_NEAR(bus->position().x, 0.f, 0.3f) << "straight ahead";
    EXPECT_FALSE(driver->reversing);
}

TEST_F(BusOnRoad, ArrowKeyAndWKeyDriveLikeThePedal) {
    for (Key k : {Key::Up, Key::W}) {
        settle();
        // Taken anew for each key, because the second pass starts wherever the first one rolled
        // out.
        const float z = bus->position().z;
        key(k, true);
        seconds(3);
        key(k, false);
        EXPECT_GT(bus->position().z - z, 3.f);
        EXPECT_EQ(driver->inputs.throttle, 0.f) << "keys never write into the pedals";
        seconds(20);  // rolls out
    }
}

// Off the throttle the engine holds it back: from 50 km/h down to a crawl in seconds, not
// minutes, without a jolt, and it never rolls backwards once it has stopped.
TEST_F(BusOnRoad, CoastsDownToACrawlOffTheThrottle) {
    settle();
    // 13.5 m/s is 48.6 km/h, just under the top speed the driving test allows.
    ASSERT_TRUE(accelerateTo(13.5f));
    seconds(2);
    EXPECT_GT(speed(), 9.f) << "slows, is not stopped dead";
    seconds(13);
    EXPECT_LT(speed(), 2.f);
    seconds(15);
    // Measured 30 seconds after the throttle was released, when the bus should have almost
    // stopped, so that any backward creep shows in the next five seconds.
    const float z = bus->position().z;
    seconds(5);
    EXPECT_GE(speed(), -0.01f);
    EXPECT_GE(bus->position().z, z - 0.01f) << "no creeping backwards";
}

TEST_F(BusOnRoad, BrakesFromTopSpeedWithinAShortDistance) {
    settle();
    ASSERT_TRUE(accelerateTo(13.5f));
    const float from = bus->position().z;
    driver->inputs.brake = 1;
    for (int i = 0; i < 600 && speed() > 0.05f; ++i) frames(1);
    // Released as soon as the bus has stopped, since a brake held at a standstill selects reverse
    // and would back the bus up. The loop gives up after 600 frames, or ten seconds.
    driver->inputs.brake = 0;
    EXPECT_LE(speed(), 0.05f);
    // From 13.5 m/s, stopping within 25 m takes an average of at least 3.6 m/s², and using more
    // than 8 m keeps it below about 11.4 m/s².
    EXPECT_LT(bus->position().z - from, 25.f);
    EXPECT_GT(bus->position().z - from, 8.f) << "a bus, not a wall";
}

TEST_F(BusOnRoad, SpaceHoldsItWithTheHandbrake) {
    settle();
    ASSERT_TRUE(accelerateTo(8.f));
    key(Key::Space, true);
    // Six seconds is long enough to stop and then stand still, which is where the foot brake would
    // select reverse.
    seconds(6);
    EXPECT_LT(std::fabs(speed()), 0.05f);
    EXPECT_FALSE(driver->reversing) << "the handbrake never selects reverse";
}

TEST_F(BusOnRoad, HoldingTheBrakeAtAStandstillBacksUp) {
    settle();
    key(Key::Down, true);
    seconds(6);
    EXPECT_TRUE(driver->reversing);
    EXPECT_LT(speed(), -3.f);
    // maxReverseSpeed is a positive figure while forwardSpeed() is negative when backing, hence
    // the sign; half a metre per second is leeway.
    EXPECT_GT(speed(), -driver->maxReverseSpeed - 0.5f);
    EXPECT_LT(bus->position().z, -5.f);
    key(Key::Down, false);

    // The throttle first brakes the backing bus, then takes it forward again.
    key(Key::Up, true);
    // A sixth of a second, too short to cancel the backward roll, so the driver must still be in
    // reverse.
    frames(10);
    EXPECT_TRUE(driver->reversing) << "no change of direction while still rolling back";
    seconds(6);
    EXPECT_FALSE(driver->reversing);
    EXPECT_GT(speed(), 2.f);
}

TEST_F(BusOnRoad, TheReverseLeverTurnsTheThrottleIntoABackwardPush) {
    settle();
    // With the lever set, the throttle drives backwards from rest without the brake being touched.
    driver->inputs.reverse = true;
    driver->inputs.throttle = 1;
    seconds(4);
    EXPECT_TRUE(driver->reversing);
    EXPECT_LT(speed(), -2.f);
}

TEST_F(BusOnRoad, BrakingWhileRollingForwardDoesNotSelectReverse) {
    settle();
    ASSERT_TRUE(accelerateTo(10.f));
    driver->inputs.brake = 1;
    // Half a second of braking from 10 m/s leaves the bus still rolling, which the speed check
    // below confirms, so this covers the brake in motion and not at a standstill.
    frames(30);
    EXPECT_FALSE(driver->reversing);
    EXPECT_GT(speed(), 1.f);
}

struct TurnCase {
    const char* name;
    Key key;
    // Multiplying a result by this makes both directions read as positive: a left turn with an
    // angle of -25 gives 25 and passes the same check as a right turn.
    float side;  // +1 right, -1 left
};

class BusTurning : public BusOnRoad, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(BusTurning, TurnsTheWayItIsSteered) {
    const TurnCase& c = GetParam();
    settle();
    ASSERT_TRUE(accelerateTo(6.f));
    // A light throttle keeps the bus rolling through the turn while its speed stays low enough for
    // a large steering angle.
    driver->inputs.throttle = 0.3f;
    key(c.key, true);
    seconds(3);
    EXPECT_GT(driver->steerAngle * c.side, 20.f);
    EXPECT_GT(bus->forward().x * c.side, 0.3f) << "nose swung " << c.name;
    EXPECT_GT(bus->position().x * c.side, 2.f);
    EXPECT_GT(bus->up().y, 0.95f) << "stays on its wheels";
}

INSTANTIATE_TEST_SUITE_P(Table, BusTurning,
                         ::testing::Values(TurnCase{"Right", Key::Right, 1}, TurnCase{"Left", Key::Left, -1},
                                           TurnCase{"D", Key::D, 1}, TurnCase{"A", Key::A, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusOnRoad, FullLockAtRestShrinksAtSpeed) {
    settle();
    // Set without steerDigital, so it acts as an analogue value and not as a button that is on or
    // off.
    driver->inputs.steer = 1;
    seconds(1);
    EXPECT_NEAR(driver->steerAngle, driver->maxSteerAngle, 0.5f);
    driver->inputs.steer = 0;
    seconds(1);
    EXPECT_NEAR(driver->steerAngle, 0.f, 0.01f) << "straightens when let go";

    ASSERT_TRUE(accelerateTo(13.5f, 30));
    // accelerateTo() has just released the throttle; without this the bus would slow down and be
    // allowed a wider angle.
    driver->inputs.throttle = 1;
    driver->inputs.steer = 1;
    frames(30);
    EXPECT_GT(driver->steerAngle, driver->highSpeedSteerAngle - 1.f);
    EXPECT_LT(driver->steerAngle, driver->highSpeedSteerAngle + 3.f);
}

// Keys and the on-screen buttons are on or off: a tap of one or two frames is a small
// correction, a hold winds on to full lock in under a second, and let go the wheels come back
// to centre quicker than they went out.
struct DigitalCase {
    const char* name;
    bool key;  // the right arrow key, else the on-screen right button
};

class BusDigitalSteering : public BusOnRoad, public ::testing::WithParamInterface<DigitalCase> {
protected:
    // Applies the same press through either input. The button case marks its value as digital on
    // release too, so the way back is eased like the way out.
    void hold(bool down) {
        if (GetParam().key) {
            key(Key::Right, down);
        } else {
            driver->inputs.steer = down ? 1.f : 0.f;
            driver->inputs.steerDigital = true;
        }
    }
    // Frames of play until the front wheels stand within half a degree of `angle`.
    int framesUntil(float angle) {
        int n = 0;
        for (; n < 180 && std::fabs(driver->steerAngle - angle) > 0.5f; ++n) frames(1);
        return n;
    }
};

TEST_P(BusDigitalSteering, ATapIsASmallCorrectionAHoldReachesFullLock) {
    settle();
    for (int tap : {1, 2}) {
        float most = 0;
        for (int i = 0; i < 30; ++i) {
            // Holds for the first one or two frames and lets go for the rest of the half second,
            // while most keeps the peak angle.
            hold(i < tap);
            frames(1);
            most = std::max(most, driver->steerAngle);
        }
        EXPECT_GT(most, 0.f) << tap << " frames";
        EXPECT_LT(most, driver->maxSteerAngle / 15) << tap << " frames";
        // Exactly zero, not merely close: the return has to finish at centre without overshooting,
        // and the next tap starts from there.
        EXPECT_EQ(driver->steerAngle, 0.f) << "back to centre after " << tap << " frames";
    }

    hold(true);
    frames(12);
    EXPECT_LT(driver->steerAngle, driver->maxSteerAngle / 2) << "a fifth of a second is not yet half lock";
    // The 12 frames already held count towards the total. At 60 frames a second the limits of 36
    // and 48 are 0.6 and 0.8 seconds.
    const int out = 12 + framesUntil(driver->maxSteerAngle);
    EXPECT_GE(out, 36) << "full lock in 0.6 s or more";
    EXPECT_LE(out, 48) << "and 0.8 s at most";
    hold(false);
    const int back = framesUntil(0);
    // Whole-number arithmetic: if the way out took 42 frames, the limit is 31 and the way back may
    // take at most 30.
    EXPECT_LT(back, out * 3 / 4) << "back to centre quicker";
}

INSTANTIATE_TEST_SUITE_P(Table, BusDigitalSteering,
                         ::testing::Values(DigitalCase{"Key", true}, DigitalCase{"Button", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusOnRoad, SteeringTurnsTheWheelsSmoothly) {
    settle();
    driver->inputs.steer = -1;
    // A single frame, so the angle must already have the right sign but still be far from full
    // lock.
    frames(1);
    EXPECT_LT(driver->steerAngle, 0.f);
    EXPECT_GT(driver->steerAngle, -5.f) << "no jump to full lock";
}

TEST_F(BusOnRoad, WheelModelsRollForwardAndTheFrontOnesSteer) {
    settle();
    driver->inputs.throttle = 1;
    driver->inputs.steer = 1;
    // Kept short on purpose. The z part of the spoke is the sine of the roll angle, so it would
    // turn negative once a wheel had rolled more than half a turn.
    frames(20);
    for (int i = 0; i < 4; ++i) {
        const Vector3 spoke = wheels[i]->rotation() * Vector3::up();
        EXPECT_GT(spoke.z, 0.05f) << "wheel " << i << " top rolls forward";
        // A wheel turned right swings its right-pointing axle backwards, so z becomes negative.
        // The rear wheels follow only the body's own slight turn, which the tolerance covers.
        const Vector3 axle = wheels[i]->rotation() * Vector3::right();
        if (i < 2)
            EXPECT_LT(axle.z, -0.05f) << "front wheel " << i << " turned right";
        else
            EXPECT_NEAR(axle.z, 0.f, 0.02f) << "rear wheel " << i << " never steers";
        // A wheel's centre hangs below its mount by the current spring length, which cannot exceed
        // the rest length.
        EXPECT_LT(Vector3::Distance(wheels[i]->position(), bus->TransformPoint(driver->wheelPositions[i])),
                  driver->suspensionRestLength + 0.01f);
    }
}

// The two ways of holding the bus, a kinematic body and a dynamic one with all its movement
// frozen; the driver has to respect both.
struct HeldCase {
    const char* name;
    bool kinematic;
    RigidbodyConstraints constraints;
};

class BusHeld : public BusOnRoad, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(BusHeld, GetsNoDriveAndNoWheelSpin) {
    settle();
    rb->isKinematic = GetParam().kinematic;
    rb->constraints = GetParam().constraints;
    // Lets the hold take effect before the reference position and wheel rotation are read.
    frames(1);
    const Vector3 at = bus->position();
    // A rear wheel, so steering cannot change its rotation and any difference would come from
    // rolling.
    const Quaternion wheel = wheels[2]->rotation();
    driver->inputs.throttle = 1;
    driver->inputs.steer = 1;
    // Pedal and key are both pressed and stay so, which lets the release below start the bus
    // without any new input.
    key(Key::Up, true);
    seconds(2);
    EXPECT_LT(Vector3::Distance(bus->position(), at), 1e-4f);
    EXPECT_EQ(wheels[2]->rotation(), wheel);
    EXPECT_EQ(driver->steerAngle, 0.f);

    // Released, it drives off with the same inputs.
    rb->isKinematic = false;
    rb->constraints = RigidbodyConstraints::None;
    seconds(2);
    EXPECT_GT(bus->position().z - at.z, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Table, BusHeld,
                         ::testing::Values(HeldCase{"Kinematic", true, RigidbodyConstraints::None},
                                           HeldCase{"FreezeAll", false, RigidbodyConstraints::FreezeAll}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusOnRoad, NothingMovesWhileTimeStandsStill) {
    settle();
    driver->inputs.throttle = 1;
    driver->inputs.steer = 1;
    const Vector3 at = bus->position();
    // Frames still run at time scale 0, so this shows that the steering depends on elapsed game
    // time and not on the number of frames.
    Time::timeScale = 0;
    seconds(1);
    EXPECT_EQ(driver->steerAngle, 0.f);
    EXPECT_EQ(bus->position(), at);
    Time::timeScale = 1;
    seconds(1);
    EXPECT_GT(speed(), 0.5f);
}

// --- steering schemes ---------------------------------------------------------------------

enum class Scheme { Buttons, Tilt, Wheel };

struct SchemeCase {
    const char* name;
    Scheme scheme;
    float tilt;         // device's sideways acceleration
    float wheelAngle;   // on-screen wheel, degrees
    float buttonSteer;  // on-screen left/right controls
    bool rightKey;
    bool tiltSwitch, wheelSwitch;
    // Share of full lock from -1 for left to 1 for right, multiplied by maxSteerAngle for the
    // final angle check.
    float expectedSteer;
};

class BusScheme : public BusOnRoad, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(BusScheme, SteersByTheChosenSchemeOnly) {
    const SchemeCase& c = GetParam();
    ControlSelection::simple = c.scheme == Scheme::Buttons;
    ControlSelection::tilt = c.scheme == Scheme::Tilt;
    ControlSelection::steering = c.scheme == Scheme::Wheel;
    // On for every scheme, so whether the wheel shows depends on the chosen scheme alone.
    GuiManager::steer = true;
    world.input().acceleration = {c.tilt, 0, 0};
    driver->inputs.wheelAngle = c.wheelAngle;
    driver->inputs.steer = c.buttonSteer;
    key(Key::Right, c.rightKey);
    // The driver updates its scheme switches during a frame, so one has to pass before they are
    // read.
    frames(1);
    EXPECT_EQ(driver->tiltSteering, c.tiltSwitch);
    EXPECT_EQ(driver->wheelSteering, c.wheelSwitch);
    EXPECT_NEAR(driver->steerInput(driver->frameInputs()), c.expectedSteer, 1e-5f);
    // The input above is right at once, but the front wheels need time to turn; a key takes up to
    // 0.8 seconds to reach full lock.
    seconds(1);
    EXPECT_NEAR(driver->steerAngle, c.expectedSteer * driver->maxSteerAngle, 0.05f);
}

// Most rows also feed an input of another scheme, which must not count. A tilt of 0.2 gives 0.4,
// so the multiplier is 2 and -0.9 would give -1.8, clamped to -1. A wheel angle of 90 gives 0.5,
// so full lock is at 180 degrees and -400 is clamped to -1.
INSTANTIATE_TEST_SUITE_P(
    Table, BusScheme,
    ::testing::Values(
        SchemeCase{"ButtonsIgnoreTilt", Scheme::Buttons, 0.5f, 0, 0, false, false, false, 0},
        SchemeCase{"ButtonsIgnoreTheWheel", Scheme::Buttons, 0, 90, -0.5f, false, false, false, -0.5f},
        SchemeCase{"ButtonsTakeTheKeys", Scheme::Buttons, 0, 0, 0, true, false, false, 1},
        SchemeCase{"TiltTimesMultiplier", Scheme::Tilt, 0.2f, 0, 0, false, true, false, 0.4f},
        SchemeCase{"TiltClampsToFullLock", Scheme::Tilt, -0.9f, 0, 0, false, true, false, -1},
        SchemeCase{"TiltIgnoresButtonsAndKeys", Scheme::Tilt, 0, 0, 1, true, true, false, 0},
        SchemeCase{"WheelAngleOverFullTurn", Scheme::Wheel, 0.5f, 90, 1, true, false, true, 0.5f},
        SchemeCase{"WheelClampsToFullLock", Scheme::Wheel, 0, -400, 0, false, false, true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusOnRoad, SchemeSwitchesFollowTheFlagsEveryFrame) {
    ControlSelection::steering = true;
    GuiManager::steer = true;
    frames(1);
    EXPECT_TRUE(driver->wheelSteering);
    // The pause menu stops time without the settings panel: the wheel goes away...
    Time::timeScale = 0;
    // Frames go on while time stands still, and the driver must still update its switches in them.
    frames(1);
    EXPECT_FALSE(driver->wheelSteering);
    // ...and comes back with play.
    Time::timeScale = 1;
    frames(1);
    EXPECT_TRUE(driver->wheelSteering);
    // The level start's button flag leaves an earlier tilt choice in force.
    ControlSelection::steering = false;
    ControlSelection::tilt = true;
    ControlSelection::simple = true;
    // Tilt and buttons are now both chosen, and tilt has to win.
    frames(1);
    EXPECT_TRUE(driver->tiltSteering);
    EXPECT_FALSE(driver->wheelSteering);
}

TEST_F(BusOnRoad, FindsItsOwnBodyAndDescribesItsDesignerValues) {
    // The fixture never assigns body, so the driver must have picked up the Rigidbody on its own
    // object.
    EXPECT_EQ(driver->body.get(), rb);
    const TypeInfo* info = TypeRegistry::find("BusDriver");
    ASSERT_NE(info, nullptr);
    // The fields are looked up by these strings, so one renamed or left out of the description
    // fails here by name.
    for (const char* f : {"body", "wheelPositions", "wheelVisuals", "wheelRadius", "suspensionRestLength",
                          "suspensionStiffness", "suspensionDamping", "engineForce", "maxSpeed", "brakeForce",
                          "lateralGrip", "maxSteerAngle", "highSpeedSteerAngle", "tiltMultiplier", "maxWheelAngle",
                          "engineBrakeForce", "steerRampTime", "steerReturnTime", "easedSteer"})
        EXPECT_NE(info->field(f), nullptr) << f;
    EXPECT_NE(info->property("forwardSpeed"), nullptr);
}

}  // namespace
}  // namespace nextstop::testing
