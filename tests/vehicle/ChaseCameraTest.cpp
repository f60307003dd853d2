// The driving view hangs behind and above the bus, swings after it smoothly rather than
// jumping, ignores the bus's pitch, and stands still with time.

#include "vehicle/ChaseCamera.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Vehicle.h"
#include "platform/World.h"

namespace nextstop::testing {
namespace {

// Runs a ChaseCamera through world frames of 1/60 second and compares where the camera ends up
// with a place worked out from the bus's position and heading and the component's own distance and
// height. The constructor puts bus and camera far apart and hands the bus over as target; each
// test then changes the bus, the clock or the camera's settings and lets frames pass. Where
// snapOnStart is turned off, that happens before the first frame, which would otherwise put the
// camera straight in place. The time scale is shared by the whole process, so the destructor
// resets it for the next test.
class ChaseView : public ::testing::Test {
protected:
    ChaseView() {
        TypeRegistry::add<ChaseCamera>("ChaseCamera");
        TypeRegistry::add<Camera>("Camera");
        Log::Reset();
        bus = world.CreateGameObject("Bus");
        bus->setPosition({10, 0, 5});
        bus->setRotation(Quaternion::Euler(0, 90, 0));  // nose along +X
        cam = world.CreateGameObject("Camera");
        cam->AddComponent<Camera>();
        cam->setPosition({-50, 30, 80});
        chase = cam->AddComponent<ChaseCamera>();
        chase->target = bus;
    }
    ~ChaseView() override { Time::Reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.f / 60.f);
    }
    // For the starting bus at (10, 0, 5) facing +X this gives (10 - distance, height, 5). It uses
    // the full forward vector, so it is the expected place only while the bus is level; the pitch
    // test checks height and ground distance separately.
    Vector3 behind() const { return bus->position() - bus->forward() * chase->distance + Vector3::up() * chase->height; }
    // One minus the cosine of the angle between the camera's forward and the line to the look
    // point: 0 when aimed exactly, 2 when facing away. The limit of 1e-4 used below allows about
    // 0.8 degrees.
    float lookError() const {
        const Vector3 look = (bus->position() + Vector3::up() * chase->lookHeight - cam->position()).normalized();
        return 1.f - Vector3::Dot(cam->forward(), look);
    }

    World world;
    GameObject* bus = nullptr;
    GameObject* cam = nullptr;
    ChaseCamera* chase = nullptr;
};

TEST_F(ChaseView, StartsInPlaceBehindAndAbove) {
    frames(1);
    EXPECT_LT(Vector3::Distance(cam->position(), behind()), 1e-3f);
    EXPECT_LT(cam->position().x, bus->position().x) << "behind a bus heading +X";
    EXPECT_LT(lookError(), 1e-4f);
}

TEST_F(ChaseView, SwingsInSmoothlyAndSettlesBehind) {
    chase->snapOnStart = false;
    const float start = Vector3::Distance(cam->position(), behind());
    frames(1);
    const float first = Vector3::Distance(cam->position(), behind());
    EXPECT_LT(first, start);
    EXPECT_GT(first, start * 0.5f) << "no jump";
    EXPECT_LT(lookError(), 1e-4f) << "always looks at the bus";
    frames(300);
    EXPECT_LT(Vector3::Distance(cam->position(), behind()), 0.01f);
}

TEST_F(ChaseView, FollowsAMovingBusAndItsTurns) {
    frames(1);
    for (int i = 0; i < 240; ++i) {
        // 10 units a second for four seconds. The camera may trail while the bus moves, so the
        // loop only bounds the gap; the exact place is checked after the bus has stopped.
        bus->setPosition(bus->position() + bus->forward() * (10.f / 60.f));
        bus->Rotate(Vector3::up(), 0.25f);
        frames(1);
        EXPECT_LT(Vector3::Distance(cam->position(), behind()), 6.f) << "frame " << i;
    }
    bus->setRotation(Quaternion::Euler(0, 180, 0));
    frames(400);
    EXPECT_LT(Vector3::Distance(cam->position(), behind()), 0.01f);
    EXPECT_GT(cam->position().z, bus->position().z) << "behind a bus heading -Z";
}

TEST_F(ChaseView, KeepsItsHeightWhenTheBusPitches) {
    frames(1);
    bus->setRotation(Quaternion::Euler(-20, 90, 0));  // nose up a ramp
    frames(400);
    EXPECT_NEAR(cam->position().y, bus->position().y + chase->height, 0.01f);
    // Both heights are zeroed to measure along the ground. A camera that followed the 20 degree
    // pitch would be only about 0.94 of the distance away.
    EXPECT_NEAR(Vector3::Distance({cam->position().x, 0, cam->position().z}, {bus->position().x, 0, bus->position().z}),
                chase->distance, 0.01f);
}

TEST_F(ChaseView, StandsStillWhileTimeStandsStill) {
    // Without the snap, any movement has to come from the time-based follow.
    chase->snapOnStart = false;
    Time::timeScale = 0;
    const Vector3 at = cam->position();
    frames(30);
    EXPECT_EQ(cam->position(), at);
    Time::timeScale = 1;
    frames(30);
    EXPECT_NE(cam->position(), at);
}

TEST_F(ChaseView, AJoltShakesTheViewAndDiesAwayLeavingTheFollowAsItWas) {
    frames(1);
    chase->Jolt(0.5f);
    frames(2);
    const float reach = chase->shaking();
    chase->Jolt(0.05f);
    EXPECT_EQ(chase->shaking(), reach) << "a weaker jolt does not calm a stronger shake";
    float farthest = 0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        // The shake can pass close to the middle on any one frame, so the largest offset over 20
        // frames is what counts. The bus stands still, which makes this distance the shake alone.
        farthest = std::max(farthest, Vector3::Distance(cam->position(), behind()));
        EXPECT_LT(lookError(), 1e-4f) << "still looking at the bus";
    }
    EXPECT_GT(farthest, 0.2f);
    EXPECT_LE(farthest, 0.5f);
    frames(60);
    // 82 frames after the first jolt, the shake must have reached exactly zero, not just a small
    // remainder.
    EXPECT_EQ(chase->shaking(), 0.f);
    EXPECT_LT(Vector3::Distance(cam->position(), behind()), 1e-4f) << "the shake left nothing behind";
}

TEST_F(ChaseView, AShakeHoldsStillWhileTimeStandsStill) {
    frames(1);
    chase->Jolt(0.5f);
    frames(2);
    Time::timeScale = 0;
    const Vector3 at = cam->position();
    frames(30);
    EXPECT_EQ(cam->position(), at);
    EXPECT_GT(chase->shaking(), 0.2f);
}

TEST_F(ChaseView, WithoutATargetStaysWhereItIs) {
    // The fixture's bus carries no VehicleController, so there is no driven bus to fall back on
    // either.
    chase->target = Ref<GameObject>();
    const Vector3 at = cam->position();
    frames(30);
    EXPECT_EQ(cam->position(), at);
    EXPECT_TRUE(Log::Take().empty());
}

// A view with no target follows whichever bus is being driven, also after the player's pick
// changes which one is active.
struct StubController : VehicleController {
    void Drive(const VehicleInputs&) override {}
};

TEST_F(ChaseView, WithoutTargetFollowsTheActiveBus) {
    chase->target = nullptr;
    bus->AddComponent<StubController>();
    GameObject* other = world.CreateGameObject("OtherBus");
    other->setPosition({-40, 0, -40});
    other->AddComponent<StubController>();
    // Two controllers now exist but only one is active, so picking the wrong one would put the
    // camera far from behind().
    other->SetActive(false);
    frames(1);
    EXPECT_LT(Vector3::Distance(cam->position(), behind()), 1e-3f);

    bus->SetActive(false);
    other->SetActive(true);
    cam->SetActive(false);
    cam->SetActive(true);  // switched back on: snaps behind the bus now driven
    frames(1);
    EXPECT_LT(Vector3::Distance(cam->position(), other->position() - other->forward() * chase->distance +
                                                    Vector3::up() * chase->height),
              1e-3f);
}

}  // namespace
}  // namespace nextstop::testing
