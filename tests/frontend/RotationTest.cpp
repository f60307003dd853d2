/*
 * Checks how the showroom platform and the bus turn: each at 20 degrees a second of scaled time,
 * in opposite ways when upright. Objects are made in an empty scene, run for a fixed number of
 * frames, and their rotation is compared with one worked out directly from the frame count.
 * Further tests put the bus on the platform, where the two turns cancel, and stop the clock.
 */
#include <cmath>
#include <ostream>
#include <string>

#include "FrontEndFixture.h"
#include "frontend/CarRotation.h"
#include "frontend/PlatformRotation.h"
#include "platform/Math.h"
#include "platform/Time.h"

namespace nextstop::testing {
namespace {

enum class Turner { Platform, Car };

class DisplayRotation : public FrontEndFixture {
protected:
    // The empty scene: nothing else there touches the objects or the time scale.
    void SetUp() override {
        // The base fixture goes first, since load() and the objects made later need its world.
        FrontEndFixture::SetUp();
        load("Street");
    }

    // Starts away from the origin, so a component that swung the object around the world's centre
    // would also move it and be caught. With a parent, the position and rotation set here are
    // still given in world terms.
    GameObject& turner(Turner kind, Quaternion rotation, GameObject* parent = nullptr) {
        GameObject* o = world->CreateGameObject(kind == Turner::Platform ? "Platform" : "Bus", parent);
        o->setPosition({3, 1, 10});
        o->setRotation(rotation);
        if (kind == Turner::Platform)
            o->AddComponent<PlatformRotation>();
        else
            o->AddComponent<CarRotation>();
        return *o;
    }

    // Degrees either turner should have made over `frames` frames at time scale 1.
    static float degreesOver(int frames) { return 20.f * frames * kFrame; }

    // Compares by the angle between the two rotations, as Euler angles can differ for the same
    // pose. The 0.05 degrees leave room for float error adding up over hundreds of small steps.
    static void expectNear(Quaternion actual, Quaternion expected) {
        EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f)
            << "actual " << actual.eulerAngles().x << " " << actual.eulerAngles().y << " "
            << actual.eulerAngles().z << ", expected " << expected.eulerAngles().x << " "
            << expected.eulerAngles().y << " " << expected.eulerAngles().z;
    }
};

// Heading of the forward axis in the ground plane, degrees.
float heading(const GameObject& o) {
    // 0 along +z and 90 along +x, in the range -180 to 180.
    Vector3 f = o.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

struct TurnCase {
    const char* name;
    Turner kind;
    Vector3 start;  // Euler degrees
    int frames;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class DisplayTurns : public DisplayRotation, public ::testing::WithParamInterface<TurnCase> {};

// The platform turns about the world's up axis, the bus about its own down axis: the two differ
// once the object is tilted.
TEST_P(DisplayTurns, TwentyDegreesASecondAboutItsAxis) {
    const TurnCase& c = GetParam();
    Quaternion start = Quaternion::Euler(c.start);
    GameObject& o = turner(c.kind, start);
    run(c.frames);
    float degrees = degreesOver(c.frames);
    // The side of the product picks the axis: a turn on the left is about the world's axis, one on
    // the right about the object's own. Upright, both axes are vertical, so only the tilted cases
    // can tell them apart.
    Quaternion expected = c.kind == Turner::Platform ? Quaternion::AngleAxis(degrees, Vector3::up()) * start
                                                     : start * Quaternion::AngleAxis(degrees, -Vector3::up());
    expectNear(o.rotation(), expected);
    EXPECT_EQ(o.position(), (Vector3{3, 1, 10}));
}

// 60 frames make 20 degrees and 270 make 90.
INSTANTIATE_TEST_SUITE_P(Turners, DisplayTurns,
                         ::testing::Values(TurnCase{"PlatformUpright", Turner::Platform, {0, 0, 0}, 60},
                                           TurnCase{"PlatformTilted", Turner::Platform, {60, 30, 0}, 60},
                                           TurnCase{"PlatformLong", Turner::Platform, {0, 45, 0}, 270},
                                           TurnCase{"CarUpright", Turner::Car, {0, 0, 0}, 60},
                                           TurnCase{"CarTilted", Turner::Car, {60, 30, 0}, 60},
                                           TurnCase{"CarLong", Turner::Car, {0, 45, 0}, 270}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayRotation, UprightPlatformAndBusTurnOppositeWays) {
    GameObject& platform = turner(Turner::Platform, Quaternion::identity());
    GameObject& bus = turner(Turner::Car, Quaternion::identity());
    run(60);
    float platformHeading = heading(platform);
    // The sign is left open here; the next check only asks that the bus turns the other way by the
    // same amount.
    EXPECT_NEAR(std::fabs(platformHeading), degreesOver(60), 0.05f);
    EXPECT_NEAR(heading(bus), -platformHeading, 0.05f);
}

// A bus standing on the platform turns back by as much as the platform carries it round.
TEST_F(DisplayRotation, BusOnThePlatformCircleItsCentreFacingOneWay) {
    GameObject& platform = turner(Turner::Platform, Quaternion::identity());
    GameObject& bus = turner(Turner::Car, Quaternion::identity(), &platform);
    bus.setLocalPosition({2, 0, 0});
    run(270);  // 90 degrees
    EXPECT_EQ(platform.position(), (Vector3{3, 1, 10}));
    // The offset (2, 0, 0) turned by 90 degrees about the up axis is (0, 0, -2), so the bus should
    // end near (3, 1, 8).
    Vector3 expected = Vector3{3, 1, 10} + Quaternion::AngleAxis(degreesOver(270), Vector3::up()) * Vector3{2, 0, 0};
    EXPECT_LT(Vector3::Distance(bus.position(), expected), 1e-3f);
    // As a child the bus gains 90 degrees from the platform and takes off 90 by itself, which
    // leaves its world rotation where it began.
    expectNear(bus.rotation(), Quaternion::identity());
}

void PrintTo(Turner t, std::ostream* os) { *os << (t == Turner::Platform ? "platform" : "car"); }

class DisplayStandsStill : public DisplayRotation, public ::testing::WithParamInterface<Turner> {};

TEST_P(DisplayStandsStill, AtTimeScaleZero) {
    Quaternion start = Quaternion::Euler(10, 30, 0);
    GameObject& o = turner(GetParam(), start);
    Time::timeScale = 0.f;
    // At time scale 1 these frames would make 40 degrees.
    run(120);
    expectNear(o.rotation(), start);
    Time::timeScale = 1.f;
    run(60);
    // 60 frames make 20 degrees; the angle has no sign, so one bound serves both turners.
    EXPECT_GT(Quaternion::Angle(o.rotation(), start), 19.f) << "turns again at time scale 1";
}

INSTANTIATE_TEST_SUITE_P(Turners, DisplayStandsStill, ::testing::Values(Turner::Platform, Turner::Car),
                         [](const auto& info) { return info.param == Turner::Platform ? "Platform" : "Car"; });

}  // namespace
}  // namespace nextstop::testing
