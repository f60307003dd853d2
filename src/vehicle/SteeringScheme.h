#pragma once
// Which steering input the bus's controller listens to this frame, worked out afresh every
// frame from the control-scheme flags, the time scale and the level's flags.

namespace nextstop {

struct SteeringSwitches {
    bool tiltSteering = false;  // steer by the device's sideways tilt
    bool wheel = false;         // steer by the on-screen wheel (drawn only while levelFail::wheelGui)

    bool operator==(const SteeringSwitches&) const = default;
};

// The first rule that applies: steering wheel (in play, or with the settings panel open at
// time scale 0), then tilt, then buttons; with no scheme set, the wheel goes off at time
// scale 0 and otherwise the switches keep the previous frame's state.
SteeringSwitches chooseSteering(SteeringSwitches previous);

}  // namespace nextstop
