#pragma once
// How a vehicle controller meets the rest of the game. The on-screen controls and the keys
// write `inputs` during the frame; each Update the controller is handed them to drive its
// body, unless the body is held still (kinematic or frozen), as it is during a countdown.

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Rigidbody.h"

namespace nextstop {

template <class T>
class Describe;

// What the driver asks for this frame.
struct VehicleInputs {
    float throttle = 0;    // 0..1
    float brake = 0;       // 0..1
    float steer = 0;       // -1 (left) .. 1 (right), from keys or steering buttons
    bool steerDigital = false;  // `steer` is an on/off control held: the controller eases it in and out
    bool reverse = false;  // the gear lever is in reverse
    float tilt = 0;        // sideways device tilt, -1..1, used with tilt steering
    float wheelAngle = 0;  // on-screen steering wheel in degrees, clockwise positive
    bool handbrake = false;
};

class VehicleController : public Behaviour {
public:
    Ref<Rigidbody> body;
    VehicleInputs inputs;
    // Steering schemes the player picked; with neither, `inputs.steer` steers.
    bool tiltSteering = false;
    bool wheelSteering = false;

    // Turns the inputs into forces on `body`. Called only while canDrive().
    virtual void Drive(const VehicleInputs& inputs) = 0;

    // A body is there and physics may move it.
    bool canDrive() const;

    // Drives with this frame's inputs. A controller that overrides Update calls this.
    void Update() override;

    static void describe(Describe<VehicleController>& d);
};

}  // namespace nextstop
