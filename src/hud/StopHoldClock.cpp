#include "hud/StopHoldClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nextstop {

void StopHoldClock::follow(const STopPoints& stops, bool figuresAbout, double now) {
    now_ = now;
    // The calls due by the last frame ran in its scheduling step, after its behaviours.
    while (!departures_.empty() && departures_.front() <= lastNow_) departures_.pop_front();
    // A call made at another stop never sends the bus on from this one.
    if (stops.currentIndex != stop_) {
        stop_ = stops.currentIndex;
        departures_.clear();
    }
    const bool serving = stops.currentIndex >= 0 && stops.currentIndex < static_cast<int32_t>(stops.stopPoints.size());
    const bool inWindow =
        serving && stops.distance >= STopPoints::kWindowNear && stops.distance <= STopPoints::kWindowFar;
    // The arrival ran this frame and started one more spawner, never cancelled.
    if (onceBefore_ && !stops.once) spawners_.push_back(now + STopPoints::kFirstSpawn);
    onceBefore_ = stops.once;
    if (inWindow && !held_) since_ = now;
    held_ = inWindow;
    // The controller's own sum, so the call and this clock fall due on the same frame.
    if (inWindow && figuresAbout) departures_.push_back(now + STopPoints::kStopSeconds);
    lastNow_ = now;
}

double StopHoldClock::nextSpawn() const {
    double next = std::numeric_limits<double>::infinity();
    for (double first : spawners_) {
        double at = first;
        if (at < now_) at = first + std::ceil((now_ - first) / STopPoints::kSpawnEvery) * STopPoints::kSpawnEvery;
        next = std::min(next, at);
    }
    return std::isfinite(next) ? next : since_ + STopPoints::kFirstSpawn;
}

double StopHoldClock::departure() const {
    if (!departures_.empty()) return departures_.front();
    return nextSpawn() + STopPoints::kStopSeconds;
}

float StopHoldClock::progress(double now) const {
    const double end = departure();
    if (now >= end || end <= since_) return 1.f;
    return static_cast<float>((now - since_) / (end - since_));
}

}  // namespace nextstop
