// The autopilot drives a real bus on a flat road: it keeps to its lane on the straight and
// through a right-angle bend in every steering scheme, rolls up to each stop slowly enough to
// be caught in the window, keeps its hands off while the bus is held, gives way to a walker
// and stops at the route's end.

#include "vehicle/Autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/ClassRegistry.h"
#include "level/GuiManager.h"
#include "passengers/STopPoints.h"
#include "passengers/Waypoints.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicle/BusDriver.h"
#include "vehicle/ControlSelection.h"
#include "vehicle/RoutePath.h"

namespace nextstop::testing {
namespace {

constexpr float kTile = 20.f;
// The bend test takes this as the largest allowed distance between the bus's centre and the route
// line, which amounts to a lane 3.5 m wide.
constexpr float kHalfLane = 1.75f;
constexpr float kBusHeight = 1.7f;  // the bus's centre above the road, resting on its wheels

// Leaves height out, because the route points lie at road level while the bus's position is its
// centre, well above the road.
float flatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class AutopilotOnRoad : public ::testing::Test {
protected:
    // The bus starts at height 2, a little above its resting height of kBusHeight, and drops onto
    // its wheels in the first frames. The route object exists from the start but gets its points
    // from straight() or bend(), so one of them has to run before engage().
    AutopilotOnRoad() {
        registerAllClasses();
        Log::Reset();
        bus = world.CreateGameObject("Bus");
        bus->tag = "Player";
        bus->setPosition({0, 2.f, 0});
        bus->AddComponent<BoxCollider>()->size = {2.5f, 3, 12};
        rb = bus->AddComponent<Rigidbody>();
        rb->mass = 12000;
        driver = bus->AddComponent<BusDriver>();
        route = world.CreateGameObject("Route")->AddComponent<RoutePath>();
    }
    ~AutopilotOnRoad() override {
        resetGlobalFlags();
        Time::Reset();
    }

    // Lays tiles for both index ranges, ends included. Each tile is 1 m thick and centred at
    // height -0.5, so its top is at 0. Indices -1 to 1 cover -30 m to 30 m.
    void road(int x0, int x1, int z0, int z1) {
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                GameObject* tile = world.CreateGameObject("Road");
                tile->setPosition({x * kTile, -0.5f, z * kTile});
                tile->AddComponent<BoxCollider>()->size = {kTile, 1, kTile};
            }
    }
    void straight(float length) {
        // Runs the road past the route's end, so that a bus which overshoots still has ground
        // under it. A length of 300 gives a last index of 16, a tile reaching 330 m.
        road(-1, 1, -1, static_cast<int>(length / kTile) + 1);
        // The route starts 10 m behind the bus, so the bus begins on the line and not at its very
        // first point.
        route->setPoints({{0, 0, -10}, {0, 0, length}});
    }
    // North 100 m, a right-hand bend of 15 m radius, then east.
    void bend() {
        road(-1, 12, -1, 7);
        constexpr float r = 15.f, north = 100.f;
        std::vector<Vector3> points = {{0, 0, -10}};
        for (int deg = 0; deg <= 90; deg += 5) {
            const float a = static_cast<float>(deg) * Mathf::Deg2Rad;
            // The arc is centred 15 m to the right of the northbound line, at (15, 100). At 0
            // degrees this gives (0, 100), where the straight ends, and at 90 degrees (15, 115),
            // where the eastbound leg begins.
            points.push_back({r - r * std::cos(a), 0, north + r * std::sin(a)});
        }
        points.push_back({215, 0, north + r});
        route->setPoints(std::move(points));
    }
    Autopilot* engage() {
        Autopilot::engage(world, true);
        return world.FindObjectOfType<Autopilot>();
    }

    // Steps the world and keeps the largest distance from the route seen so far. Tests must
    // advance time through this method, or through seconds() and within(), for worstDeviation to
    // mean anything.
    void frame() {
        world.Frame(1.f / 60.f);
        Vector3 nearest;
        route->distanceAlong(bus->position(), &nearest);
        worstDeviation = std::max(worstDeviation, flatDistance(bus->position(), nearest));
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) frame();
    }
    // Frames until `done` holds; false if it never does within `s` seconds.
    template <class F>
    bool within(float s, F done) {
        // The condition is checked after each frame, so a lambda passed in can also gather peaks
        // as the bus drives. It is not checked before the first frame.
        for (int i = 0; i < static_cast<int>(s * 60.f); ++i) {
            frame();
            if (done()) return true;
        }
        return false;
    }
    float speed() const { return driver->forwardSpeed(); }

    World world;
    GameObject* bus = nullptr;
    Rigidbody* rb = nullptr;
    BusDriver* driver = nullptr;
    RoutePath* route = nullptr;
    float worstDeviation = 0;
};

TEST_F(AutopilotOnRoad, CruisesInLaneAndStopsAtTheRoutesEnd) {
    straight(300);
    engage();
    float fastest = 0;
    ASSERT_TRUE(within(60, [&] {
        fastest = std::max(fastest, speed());
        // The position is part of the condition because the bus also stands still at the start,
        // where the speed test alone would succeed at once.
        return bus->position().z > 250 && std::fabs(speed()) < 0.05f;
    }));
    seconds(3);
    EXPECT_GT(fastest, 10.f) << "gets up to speed on the open road";
    EXPECT_LT(worstDeviation, 0.5f);
    EXPECT_NEAR(bus->position().z, 300.f, 6.f) << "rolls up to the end and stays";
    EXPECT_LT(std::fabs(speed()), 0.1f);
}

TEST_F(AutopilotOnRoad, DoesNothingWhileOff) {
    straight(100);
    engage();
    // Switched off after engage(), so the test covers an autopilot that is present in the world
    // but idle.
    Autopilot::on = false;
    seconds(4);
    EXPECT_LT(bus->position().z, 0.5f);
    EXPECT_EQ(driver->inputs.throttle, 0.f);
}

struct SchemeCase {
    const char* name;
    bool simple, tilt, wheel;
};

class AutopilotSchemes : public AutopilotOnRoad, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(AutopilotSchemes, TakesARightAngleBendInItsLane) {
    const SchemeCase& c = GetParam();
    ControlSelection::simple = c.simple;
    ControlSelection::tilt = c.tilt;
    ControlSelection::steering = c.wheel;
    // The wheel scheme needs this flag as well as ControlSelection::steering; the other schemes
    // run with it off.
    GuiManager::steer = c.wheel;
    bend();
    engage();
    float buttonSteer = 0;
    ASSERT_TRUE(within(60, [&] {
        // Tracks the largest button steering in either direction over the whole drive, so a single
        // frame of it under tilt or wheel would show up below.
        buttonSteer = std::max(buttonSteer, std::fabs(driver->inputs.steer));
        // The bend ends at x 15, so the bus has driven about 135 m of the eastbound leg by now and
        // had room to straighten out.
        return bus->position().x > 150;
    })) << "never got round, ended at " << bus->position().x << ", " << bus->position().z;
    EXPECT_EQ(driver->tiltSteering, c.tilt);
    EXPECT_EQ(driver->wheelSteering, c.wheel);
    EXPECT_LT(worstDeviation, kHalfLane) << "kept to its lane";
    EXPECT_GT(bus->forward().x, 0.98f) << "heading east";
    if (c.tilt || c.wheel) {
        EXPECT_EQ(buttonSteer, 0.f) << "steered through the scheme's own input";
    }
}

INSTANTIATE_TEST_SUITE_P(Schemes, AutopilotSchemes,
                         ::testing::Values(SchemeCase{"buttons", true, false, false},
                                           SchemeCase{"tilt", false, true, false},
                                           SchemeCase{"wheel", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutopilotOnRoad, IsCaughtAtEachStopAndWaitsWhileHeld) {
    straight(300);
    GameObject* controller = world.CreateGameObject("Stops");
    controller->AddComponent<AudioSource>();
    auto* stops = controller->AddComponent<STopPoints>();
    stops->Bus = bus;
    stops->rccCam = world.CreateGameObject("DriveCam")->AddComponent<Camera>();
    stops->animCamer = world.CreateGameObject("StopCam")->AddComponent<Camera>();
    stops->door = world.CreateGameObject("Door");
    stops->door->AddComponent<Animation>();
    stops->BusPoint = world.CreateGameObject("BusPoint");
    for (float z : {60.f, 150.f}) {
        GameObject* marker = world.CreateGameObject("Stop");
        // The marker is level with the resting bus's centre, so the height difference adds next to
        // nothing to a distance measured between the two.
        marker->setPosition({0, kBusHeight, z});
        stops->stopPoints.emplace_back(marker);
    }
    Autopilot* pilot = engage();

    for (int32_t stop = 0; stop < 2; ++stop) {
        float approach = 0;
        ASSERT_TRUE(within(60, [&] {
            // Records the speed only while the body is dynamic. On the frame that catches the bus
            // the old value stays, so approach ends as the speed just before the catch.
            if (rb->isDynamic()) approach = speed();
            return !rb->isDynamic();
        })) << "stop " << stop << " never caught the bus; it is at z " << bus->position().z;
        EXPECT_EQ(stops->currentIndex, stop);
        EXPECT_GE(stops->distance, STopPoints::kWindowNear);
        EXPECT_LE(stops->distance, STopPoints::kWindowFar);
        EXPECT_LE(approach, 3.5f) << "comes in slowly";
        EXPECT_GT(approach, 1.f) << "but does not crawl";

        const Vector3 caught = bus->position();
        seconds(5);
        EXPECT_TRUE(pilot->held);
        EXPECT_EQ(driver->inputs.throttle, 0.f) << "hands off while held";
        // Exact equality is meant: the held body is not dynamic, so it must not drift at all
        // during the five seconds.
        EXPECT_EQ(bus->position(), caught);
        stops->IndexAdder();  // the stop's own departure, without its figures
        ASSERT_TRUE(rb->isDynamic());
        seconds(3);
        EXPECT_GT(Vector3::Distance(bus->position(), caught), 2.f) << "drives on after the departure";
    }
}

TEST_F(AutopilotOnRoad, GivesWayToAWalkerAndDrivesOnOnceItHasGone) {
    straight(300);
    GameObject* walker = world.CreateGameObject("Walker");
    walker->setPosition({0.5f, 0.9f, 60});
    auto* walk = walker->AddComponent<Waypoints>();
    // The walker is its own waypoint, so it has nowhere to go.
    walk->waypoints.emplace_back(walker);  // standing still
    Autopilot* pilot = engage();

    // Both parts are needed: the bus is also at rest before it pulls away, and it may already be
    // giving way while still rolling.
    ASSERT_TRUE(within(30, [&] { return pilot->givingWay && std::fabs(speed()) < 0.05f; }));
    seconds(4);
    EXPECT_TRUE(pilot->givingWay);
    EXPECT_LT(std::fabs(speed()), 0.05f);
    EXPECT_FALSE(driver->reversing) << "holds without backing off";
    const float gap = walker->position().z - bus->position().z;
    // Measured between centres. The bus's box is 12 m long, so its nose is 6 m ahead of its centre
    // and 6.5 leaves at least half a metre to the walker.
    EXPECT_GT(gap, 6.5f) << "the bus's nose stops short of the walker";
    EXPECT_LT(gap, 13.f) << "and not miles away";

    walker->setPosition({9, 0.9f, 60});  // onto the pavement
    ASSERT_TRUE(within(20, [&] { return bus->position().z > 70; }));
    EXPECT_FALSE(pilot->givingWay);
}

// The longest bus, pulling away slowly, meets a walker pacing across the road in front of it:
// whenever in its round the walker is, the bus never touches it and gets past.
class AutopilotPacingWalker : public AutopilotOnRoad, public ::testing::WithParamInterface<float> {};

TEST_P(AutopilotPacingWalker, TheLongBusGetsPastWithoutTouchingIt) {
    constexpr float kLine = 40, kLeft = -12, kRight = 5, kPace = 1.3f;
    constexpr float kTail = 7.35f;  // behind the bus's origin
    bus->GetComponent<BoxCollider>()->size = {2.55f, 3, 15};
    rb->mass = 16000;
    driver->wheelPositions = {{-1.125f, -0.55f, 5.65f}, {1.125f, -0.55f, 5.65f},
                              {-1.125f, -0.55f, -5.35f}, {1.125f, -0.55f, -5.35f}};
    straight(300);
    GameObject* left = world.CreateGameObject("Left");
    left->setPosition({kLeft, 0.9f, kLine});
    GameObject* right = world.CreateGameObject("Right");
    right->setPosition({kRight, 0.9f, kLine});
    // Where the walker is this share of its round into it, out to the right and back.
    const float out = GetParam() * 2 * (kRight - kLeft);
    const bool outward = out < kRight - kLeft;
    GameObject* walker = world.CreateGameObject("Walker");
    walker->setPosition({outward ? kLeft + out : kRight - (out - (kRight - kLeft)), 0.9f, kLine});
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    auto* walk = walker->AddComponent<Waypoints>();
    walk->waypoints = {Ref<GameObject>(right), Ref<GameObject>(left)};
    // Picks the waypoint the walker heads for first: index 0 is the right end, 1 the left. It has
    // to agree with the starting place, or the walker would begin its round in the wrong
    // direction.
    walk->num = outward ? 0 : 1;
    walk->speed = kPace;
    walk->minDist = 0.2f;
    walk->go = true;  // running into the bus stops it
    engage();

    // Ends on a collision as well as on success, so the two checks below tell the outcomes apart.
    // Getting past means the tail is more than 1 m beyond the walker's line, which puts the bus's
    // origin beyond z 48.35.
    const bool past = within(60, [&] { return !walk->go || bus->position().z - kTail > kLine + 1; });
    EXPECT_TRUE(walk->go) << "ran into the walker";
    EXPECT_TRUE(past) << "never got past the walker";
}

INSTANTIATE_TEST_SUITE_P(RoundShare, AutopilotPacingWalker,
                         ::testing::Values(0.f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f),
                         [](const auto& info) { return "Eighth" + std::to_string(info.index); });

TEST_F(AutopilotOnRoad, IgnoresAWalkerOnThePavementOrBehind) {
    straight(300);
    // Two walkers stand 8 m to either side of the route and the third 15 m behind the bus's
    // starting point.
    for (Vector3 at : {Vector3{8, 0.9f, 40}, Vector3{-8, 0.9f, 50}, Vector3{0, 0.9f, -15}}) {
        GameObject* walker = world.CreateGameObject("Walker");
        walker->setPosition(at);
        walker->AddComponent<Waypoints>()->waypoints.emplace_back(walker);
    }
    Autopilot* pilot = engage();
    bool gaveWay = false;
    ASSERT_TRUE(within(30, [&] {
        // Latched, because a brief giving way would be over by the time the bus reaches z 70.
        gaveWay = gaveWay || pilot->givingWay;
        return bus->position().z > 70;
    }));
    EXPECT_FALSE(gaveWay);
}

}  // namespace
}  // namespace nextstop::testing
