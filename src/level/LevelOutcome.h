#pragma once
// How the level in play has ended, shared by the countdown, the fail volumes, the respawn and
// both completions: a level ends once. Completed, its clock stops and no fail panel opens;
// out of time, the bus stays held and no completion credits points or opens a level.
// Reset when each level scene is created.

namespace nextstop {

struct LevelOutcome {
    static inline bool completed = false;  // a completion has been credited
    static inline bool timeUp = false;     // the countdown ran out first

    static void begin() { completed = timeUp = false; }
    static bool over() { return completed || timeUp; }
    // A completion may be credited: true unless the time ran out before it. Several
    // completions of one level (delivery, then the finish) each still count.
    static bool complete();
    // The time may run out: true unless the level was completed first.
    static bool runOutOfTime();
};

}  // namespace nextstop
