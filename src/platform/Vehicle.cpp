/*
 * Hands the frame's inputs to the concrete controller's Drive, but only while the body reference
 * yields a rigidbody that reports itself dynamic.
 */
#include "platform/Vehicle.h"

#include "platform/Reflection.h"

namespace nextstop {

bool VehicleController::canDrive() const {
    Rigidbody* rb = body.get();
    return rb && rb->isDynamic();
}

void VehicleController::Update() {
    if (canDrive()) Drive(inputs);
}

void VehicleController::describe(Describe<VehicleController>& d) {
    d.base<Behaviour>();
    d.field("body", &VehicleController::body);
    d.field("tiltSteering", &VehicleController::tiltSteering);
    d.field("wheelSteering", &VehicleController::wheelSteering);
}

}  // namespace nextstop
