// The vehicle controller's contract: it is handed the frame's inputs while its body may move,
// and nothing while the body is held still.

#include "platform/Vehicle.h"

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace nextstop::testing {
namespace {

// Pushes forward by the throttle, as a real controller would do far more carefully.
class Pusher : public VehicleController {
public:
    // Reads body without a null check, so it relies on not being called while none is set; the
    // NoBody case covers that. A throttle of 0.5 gives a force of 50 along the object's forward
    // axis.
    void Drive(const VehicleInputs& in) override {
        ++drives;
        lastThrottle = in.throttle;
        body->AddForce(gameObject().forward() * (in.throttle * 100.f));
    }
    int drives = 0;
    // Starts at a value the tests do not use as a throttle, so an input that was not handed over
    // would stand out.
    float lastThrottle = -1;
    static void describe(Describe<Pusher>& d) { d.base<VehicleController>(); }
};

struct DriveCase {
    const char* name;
    // When false, the bus still has its Rigidbody, but the controller is not pointed at it.
    bool withBody;
    bool kinematic;
    RigidbodyConstraints constraints;
    bool drives;
};

class PhysicsVehicle : public PhysicsScene, public ::testing::WithParamInterface<DriveCase> {
protected:
    PhysicsVehicle() { TypeRegistry::add<Pusher>("Pusher"); }
};

TEST_P(PhysicsVehicle, DrivesOnlyABodyPhysicsMayMove) {
    const DriveCase& c = GetParam();
    GameObject* bus = object("Bus", {0, 0, 0});
    box(bus, {2, 2, 6});
    auto* rb = bus->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->isKinematic = c.kinematic;
    rb->constraints = c.constraints;
    auto* driver = bus->AddComponent<Pusher>();
    if (c.withBody) driver->body = rb;
    driver->inputs.throttle = 0.5f;

    // Asked before a step has run, so the answer must follow from the body's settings alone.
    EXPECT_EQ(driver->canDrive(), c.drives);
    frames(30);
    EXPECT_EQ(driver->drives > 0, c.drives);
    if (c.drives) {
        // Exactly one call per frame, with none skipped or doubled.
        EXPECT_EQ(driver->drives, 30);
        EXPECT_EQ(driver->lastThrottle, 0.5f);
        // Constant force would give about 6 units, so the limit of 1 leaves plenty of room.
        EXPECT_GT(bus->position().z, 1.f);  // 50 N on 1 kg for half a second
    } else {
        EXPECT_EQ(bus->position(), Vector3::zero());
    }
}

// Freezing rotation alone still lets the body travel, so it counts as drivable; freezing
// everything does not.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsVehicle,
    ::testing::Values(DriveCase{"Free", true, false, RigidbodyConstraints::None, true},
                      DriveCase{"RotationFrozen", true, false, RigidbodyConstraints::FreezeRotation, true},
                      DriveCase{"NoBody", false, false, RigidbodyConstraints::None, false},
                      DriveCase{"Kinematic", true, true, RigidbodyConstraints::None, false},
                      DriveCase{"FrozenAll", true, false, RigidbodyConstraints::FreezeAll, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, VehicleDrivesAgainOnceReleased) {
    // This test uses the plain scene fixture, so it has to register the type itself.
    TypeRegistry::add<Pusher>("Pusher");
    GameObject* bus = object("Bus", {0, 0, 0});
    auto* rb = bus->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->isKinematic = true;  // held during the countdown
    auto* driver = bus->AddComponent<Pusher>();
    driver->body = rb;
    driver->inputs.throttle = 1;
    frames(10);
    EXPECT_EQ(driver->drives, 0);
    // Nothing else is set again: the same controller, body and throttle must resume on the next
    // frame, giving ten calls in ten frames.
    rb->isKinematic = false;
    frames(10);
    EXPECT_EQ(driver->drives, 10);
    EXPECT_GT(bus->position().z, 0.1f);
}

}  // namespace
}  // namespace nextstop::testing
