#pragma once
// How long the stop controller holds the bus, read off the controller as it goes: the hold
// starts on the frame it catches the bus and ends on the frame its first departure call made
// at this stop falls due. The controller schedules that call 22 s after the first frame it
// stands with a figure about, so until a figure is out the departure is the next spawn plus
// 22 s; from then on it is the call itself. Followed once a frame, after the controller's own
// step, so both see the same figures and the same clock.

#include <cstdint>
#include <deque>
#include <vector>

#include "passengers/STopPoints.h"

namespace nextstop {

class StopHoldClock {
public:
    void follow(const STopPoints& stops, bool figuresAbout, double now);

    bool held() const { return held_; }
    int32_t stop() const { return stop_; }
    double since() const { return since_; }
    // When the controller sends the bus on: the frame whose clock reaches this.
    double departure() const;
    // 0 on the frame the bus is caught, 1 on the frame it is sent on.
    float progress(double now) const;

private:
    double nextSpawn() const;

    bool held_ = false;
    bool onceBefore_ = true;   // the controller's `once` as last seen
    int32_t stop_ = -1;
    double since_ = 0;
    double now_ = 0;
    double lastNow_ = -1;      // calls due by then have run
    std::deque<double> departures_;  // this stop's pending departure calls, as scheduled
    std::vector<double> spawners_;   // first call of each repeating spawner started
};

}  // namespace nextstop
