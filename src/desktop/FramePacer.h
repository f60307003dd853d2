#pragma once
// Holds the window's frames to a most-per-second rate whether or not the driver honours
// vsync: a software renderer or an X server that ignores the swap interval would otherwise
// draw as fast as it can, a menu burning several cores. Each frame's deadline is the last
// one plus the period, so a late wake-up shortens the next wait instead of drifting the rate;
// a frame late by more than a whole period (a load, a stall) starts the count afresh rather
// than racing to catch up.

#include <chrono>

namespace nextstop {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // 0 or less: no cap, every frame goes at once.
    explicit FramePacer(double maxFps);

    bool paced() const { return period_.count() > 0; }
    Clock::duration period() const { return period_; }

    // The moment the frame that ends at `now` may hand over to the next; `now` itself when
    // unpaced or after a stall.
    Clock::time_point deadline(Clock::time_point now);
    // Waits out the frame that has just ended, on the steady clock.
    void wait();

private:
    Clock::duration period_{0};
    Clock::time_point deadline_{};
    bool started_ = false;
};

// Sleeps until just short of `until`, then yields the rest: a plain sleep wakes up to a
// tenth of a millisecond late here, and more on a loaded machine.
void waitUntil(FramePacer::Clock::time_point until);

}  // namespace nextstop
