/*
 * Plain arithmetic from one DrivingState to sound levels, keeping nothing between calls. loopGains
 * takes its revs from rpm and its loudness from load; whine, tyres and brakes each work from the
 * state alone.
 */
#include "vehicle/EngineSound.h"

#include <algorithm>
#include <cmath>

namespace nextstop {

namespace {
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

float EngineSound::rpm(const DrivingState& s) const {
    const float share = clamp01(std::fabs(s.speed) / std::max(s.maxSpeed, 0.1f));
    // At 7 of 14 m/s and full throttle this gives 0.8 * 0.5 + 0.2 = 0.6, so 1560 rpm.
    const float revs = (1 - throttleRevs) * share + throttleRevs * clamp01(s.throttle);
    return idleRpm + (maxRpm - idleRpm) * clamp01(revs);
}

float EngineSound::load(const DrivingState& s) const {
    return idleLoudness + (1 - idleLoudness) * clamp01(s.throttle);
}

std::vector<float> EngineSound::loopGains(const DrivingState& s) const {
    std::vector<float> gains(loopRpm.size(), 0.f);
    if (loopRpm.empty()) return gains;
    const float r = rpm(s), l = load(s);
    if (r <= loopRpm.front()) {
        gains.front() = l;
        return gains;
    }
    for (size_t i = 0; i + 1 < loopRpm.size(); ++i) {
        // Loops with equal revs are skipped here too, so the division below never meets a zero
        // gap.
        if (r > loopRpm[i + 1]) continue;
        // Equal power, so the blend does not dip between two loops.
        const float t = (r - loopRpm[i]) / (loopRpm[i + 1] - loopRpm[i]);
        gains[i] = l * std::cos(t * 1.5707964f);
        gains[i + 1] = l * std::sin(t * 1.5707964f);
        return gains;
    }
    // Revs above the last loop's, such as 2000 against 1900, play that loop alone.
    gains.back() = l;
    return gains;
}

float EngineSound::whine(const DrivingState& s, float maxReverseSpeed) const {
    if (!s.reversing) return 0;
    // Negated, so a bus still rolling forward counts as 0.
    const float share = clamp01(-s.speed / std::max(maxReverseSpeed, 0.1f));
    return clamp01(0.25f * clamp01(s.throttle) + 0.75f * share);
}

float EngineSound::tyres(const DrivingState& s) const {
    const float rolling = clamp01(std::fabs(s.speed) / 3);
    return rolling * clamp01((s.cornering - grip) / std::max(squealSpan, 0.1f));
}

float EngineSound::brakes(const DrivingState& s) const {
    return clamp01(s.brake) * clamp01(std::fabs(s.speed) / 2);
}

}  // namespace nextstop
