#include "desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace nextstop {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

const Clock::time_point kStart = Clock::time_point{} + 1h;

TEST(FramePacer, UnpacedFramesNeverWait) {
    FramePacer pacer(0);
    EXPECT_FALSE(pacer.paced());
    EXPECT_EQ(pacer.deadline(kStart), kStart);
    EXPECT_EQ(pacer.deadline(kStart + 1ms), kStart + 1ms);
}

TEST(FramePacer, LateWakeUpsShortenTheNextFrameSoTheRateDoesNotDrift) {
    FramePacer pacer(60);
    const Clock::duration period = pacer.period();
    // Each frame does 4 ms of work and its wait wakes 0.5 ms late.
    Clock::time_point now = kStart + 4ms;
    const Clock::time_point firstEnd = now;
    Clock::time_point deadline = pacer.deadline(now);
    for (int frame = 2; frame <= 6001; ++frame) {
        now = deadline + 500us + 4ms;
        deadline = pacer.deadline(now);
        ASSERT_GE(deadline, now) << frame;
    }
    // The 6001st deadline is 6001 periods after the first frame ended, whatever the late
    // wake-ups added to each; the period's rounding to whole nanoseconds is microseconds of it.
    EXPECT_EQ(deadline - firstEnd, 6001 * period);
    EXPECT_NEAR(std::chrono::duration<double>(deadline - firstEnd).count(), 6001.0 / 60, 1e-5);
}

TEST(FramePacer, AFrameLateByLessThanAPeriodIsCaughtUpOnTheNext) {
    FramePacer pacer(50);  // 20 ms
    Clock::time_point first = pacer.deadline(kStart);
    EXPECT_EQ(first, kStart + 20ms);
    // The second frame overruns its deadline by 5 ms: no wait now, and the third keeps the beat.
    EXPECT_EQ(pacer.deadline(first + 25ms), first + 20ms);
    EXPECT_EQ(pacer.deadline(first + 30ms), first + 40ms);
}

TEST(FramePacer, AfterAStallTheBeatStartsAfreshInsteadOfRacing) {
    FramePacer pacer(50);  // 20 ms
    Clock::time_point first = pacer.deadline(kStart);
    // A frame of half a second (a scene loading): it goes at once...
    const Clock::time_point stalled = first + 500ms;
    EXPECT_EQ(pacer.deadline(stalled), stalled);
    // ...and the frames after it are a whole period apart again, not drawn back to back.
    EXPECT_EQ(pacer.deadline(stalled + 2ms), stalled + 20ms);
    EXPECT_EQ(pacer.deadline(stalled + 22ms), stalled + 40ms);
}

}  // namespace
}  // namespace nextstop
