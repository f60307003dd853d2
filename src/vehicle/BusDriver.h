#pragma once
// The bus's own driving model: four wheels on rays, each a spring and a damper pushing the body
// up, rear wheels pulling it along, every tyre gripping against sideways slip, brakes, and an
// automatic box with one forward and one reverse gear. Steering input comes from the scheme the
// player picked (buttons, tilt or the on-screen wheel), the keyboard helps on the desktop; keys
// and buttons are eased in and out, as a driver winds a wheel. Off the throttle the engine
// holds the bus back.

#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Vehicle.h"

namespace nextstop {

class BusDriver : public VehicleController {
public:
    // Wheel mounts in the bus's own frame, where each suspension ray starts: front left, front
    // right (these two steer), then rear left, rear right (these two are driven).
    std::vector<Vector3> wheelPositions{
        {-1.1f, -1.1f, 4.0f}, {1.1f, -1.1f, 4.0f}, {-1.1f, -1.1f, -3.6f}, {1.1f, -1.1f, -3.6f}};
    // Optional wheel models, in the same order; they follow the suspension, steer and roll.
    std::vector<Ref<GameObject>> wheelVisuals;
    float wheelRadius = 0.5f;
    float suspensionRestLength = 0.6f;
    float suspensionStiffness = 180000.f;  // N per metre of compression, per wheel
    float suspensionDamping = 18000.f;     // N per m/s of compression speed, per wheel

    float engineForce = 26000.f;      // N at the road, shared by the driven wheels
    float maxSpeed = 14.f;            // m/s forward, about 50 km/h
    float maxReverseSpeed = 4.f;      // m/s backward
    float reverseForceShare = 0.6f;   // of engineForce in reverse
    float brakeForce = 90000.f;       // N, shared by all wheels
    float handbrakeForce = 60000.f;   // N, shared by the driven wheels
    float rollingResistance = 0.015f; // of each wheel's load
    float lateralGrip = 40000.f;      // N per m/s of sideways slip, per wheel
    float tyreFriction = 1.0f;        // road grip: no tyre pushes harder than this times its load
    float rollInfluence = 0.1f;       // 0: tyre forces act at the centre's height, 1: at the road
    float gearChangeSpeed = 0.8f;     // m/s: the box changes direction only below this
    float engineBrakeForce = 18000.f; // N at maxSpeed off the throttle and brakes, less as it slows

    float maxSteerAngle = 35.f;        // degrees at rest
    float highSpeedSteerAngle = 10.f;  // degrees at maxSpeed
    float steerSpeed = 150.f;          // degrees per second the front wheels can turn
    float steerRampTime = 0.7f;        // s a held key or button takes from centre to full lock
    float steerReturnTime = 0.45f;     // s from full lock back to centre once let go
    float tiltMultiplier = 2.f;        // device tilt to steering input
    float maxWheelAngle = 180.f;       // on-screen wheel degrees for full lock

    // --- state, shown on the console ----------------------------------------------------------
    bool reversing = false;  // the box is in reverse
    float steerAngle = 0;    // degrees the front wheels stand turned, right positive
    float easedSteer = 0;    // -1..1 the steering input stands at after easing a held key in

    void Awake() override;
    void Update() override;
    void Drive(const VehicleInputs& inputs) override;

    // Speed along the bus's nose, negative backing up.
    float forwardSpeed() const;
    // Wheels whose rays reached the road last step.
    int32_t groundedWheels() const;
    // The inputs this frame drove with: the controls' `inputs` with the keys folded in.
    const VehicleInputs& frameInputs() const { return frame_; }
    // The steering input -1..1 the chosen scheme gives for these inputs, before easing.
    float steerInput(const VehicleInputs& in) const;

    static void describe(Describe<BusDriver>& d);

private:
    struct Wheel {
        bool grounded = false;
        float springLength = 0;
        float spin = 0;  // degrees the wheel has rolled, for its model
    };

    VehicleInputs withKeys(VehicleInputs in) const;
    float easeSteer(const VehicleInputs& in, float dt);
    void shiftGear(float speed, float ahead, float back);
    void placeVisual(size_t i, const Wheel& w, float wheelSteer);

    std::vector<Wheel> wheels_;
    VehicleInputs frame_;
};

}  // namespace nextstop
