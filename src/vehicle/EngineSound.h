#pragma once
// What the bus sounds like for how it is being driven: engine revs and load, the gears'
// whine backing up, tyres scrubbing in a hard turn and the brakes. Only numbers: BusSounds
// turns them into volumes of looped clips.
//
// The mixer cannot change a clip's pitch, so the engine is a few loops recorded at fixed revs
// and crossfaded: the pair either side of the revs sounds, each as loud as the revs are near it.

#include <vector>

namespace nextstop {

// The bus's state as the sounds hear it.
struct DrivingState {
    float speed = 0;          // m/s along the nose, negative backing up
    float maxSpeed = 14;      // m/s forward at full revs
    float throttle = 0;       // 0..1
    float brake = 0;          // 0..1
    bool reversing = false;   // the box is in reverse
    float cornering = 0;      // m/s², the sideways pull of the turn, either way
};

struct EngineSound {
    float idleRpm = 600;
    float maxRpm = 2200;
    float throttleRevs = 0.2f;  // of the range the throttle alone adds (the engine labours)
    // Revs each engine loop was recorded at, rising.
    std::vector<float> loopRpm{600, 900, 1300, 1900};
    float idleLoudness = 0.45f;  // of full: off the throttle the engine only ticks over
    float grip = 3.5f;           // m/s² of cornering the tyres take quietly
    float squealSpan = 3.f;      // m/s² more for a full squeal

    // Revs for the state: speed share of the range, plus the throttle's, never past maxRpm.
    float rpm(const DrivingState& s) const;
    // 0..1: how hard the engine works; the loops play this loud.
    float load(const DrivingState& s) const;
    // A gain per loop, in loopRpm's order: at most two sound, adding up to load().
    std::vector<float> loopGains(const DrivingState& s) const;
    // 0..1: the reverse gear's whine, rising with speed; silent in a forward gear.
    float whine(const DrivingState& s, float maxReverseSpeed) const;
    // 0..1: tyres scrubbing once the turn pulls harder than the grip takes quietly.
    float tyres(const DrivingState& s) const;
    // 0..1: brake squeal and air, only while they slow a moving bus.
    float brakes(const DrivingState& s) const;
};

}  // namespace nextstop
