#include "vehicle/SteeringScheme.h"

#include "level/GuiManager.h"
#include "platform/Time.h"
#include "vehicle/ControlSelection.h"

namespace nextstop {

SteeringSwitches chooseSteering(SteeringSwitches previous) {
    const bool wheelMode = ControlSelection::steering &&
                           ((Time::timeScale == 1.f && GuiManager::steer) ||
                            (Time::timeScale == 0.f && GuiManager::isControl));
    if (wheelMode) return {false, true};
    if (ControlSelection::tilt) return {true, false};
    if (ControlSelection::simple) return {false, false};
    // No scheme at all: any stop of time takes the wheel away, tilt keeps its state.
    if (Time::timeScale <= 0.f) return {previous.tiltSteering, false};
    return previous;
}

}  // namespace nextstop
