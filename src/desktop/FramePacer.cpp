#include "desktop/FramePacer.h"

#include <thread>

namespace nextstop {

namespace {
// Measured on a 15-core desktop: sleeps woke 80-100 us late at the median and the 90th
// percentile, so the last 0.3 ms is yielded rather than slept.
constexpr auto kSpinTail = std::chrono::microseconds(300);
}  // namespace

FramePacer::FramePacer(double maxFps) {
    if (maxFps > 0)
        period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / maxFps));
}

FramePacer::Clock::time_point FramePacer::deadline(Clock::time_point now) {
    if (!paced()) return now;
    if (!started_) {
        started_ = true;
        deadline_ = now;
    }
    deadline_ += period_;
    if (now - deadline_ >= period_) deadline_ = now;
    return deadline_;
}

void FramePacer::wait() {
    if (paced()) waitUntil(deadline(Clock::now()));
}

void waitUntil(FramePacer::Clock::time_point until) {
    const auto wake = until - kSpinTail;
    if (FramePacer::Clock::now() < wake) std::this_thread::sleep_until(wake);
    while (FramePacer::Clock::now() < until) std::this_thread::yield();
}

}  // namespace nextstop
