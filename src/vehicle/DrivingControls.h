#pragma once
// The level's on-screen driving controls: the pedals, the left and right steering controls
// and the steering wheel, feeding the active bus's controller. Shows the steering controls
// that the scheme in force uses: the left and right controls in button mode, the wheel in
// steering-wheel mode while the level lets it be drawn, neither in tilt mode. The steering
// keys turn the wheel as a drag on it does, so the wheel scheme drives from a keyboard too.

#include "platform/Behaviour.h"
#include "platform/PointerHold.h"
#include "platform/Reflection.h"
#include "platform/Vehicle.h"

namespace nextstop {

class DrivingControls : public Behaviour {
public:
    Ref<PointerHold> forwardPedal;   // throttle
    Ref<PointerHold> reversePedal;   // throttle with the lever in reverse
    Ref<PointerHold> brakePedal;
    Ref<PointerHold> steerLeft;
    Ref<PointerHold> steerRight;
    Ref<GameObject> buttonControls;  // holds steerLeft and steerRight
    Ref<PointerHold> wheel;          // the on-screen wheel; its object is shown and hidden
    float maxWheelAngle = 180.f;     // degrees the wheel turns each way
    float wheelReturnSpeed = 360.f;  // degrees per second back to centre once let go
    float wheelKeySpeed = 300.f;     // degrees per second a held steering key turns it

    // --- state ----------------------------------------------------------------------------
    float wheelAngle = 0;  // clockwise positive

    void Update() override;

    // The controller of the bus being driven: the first active one.
    VehicleController* vehicle();

    static void describe(Describe<DrivingControls>& d);

private:
    void turnWheel(PointerHold& w);
    static bool isHeld(const Ref<PointerHold>& h);
    // -1, 0 or 1: the steering keys held, left or right (both or neither: 0).
    static float keySteer();

    Ref<VehicleController> vehicle_;
    bool grabbing_ = false;
    float grabAngle_ = 0;  // pointer's angle around the wheel's centre, last frame
};

}  // namespace nextstop
