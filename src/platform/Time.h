#pragma once
// The frame's clocks, written by the frame loop and read by everyone. Game code sets
// `timeScale` (0 or 1 in this game); scaled waits, delayed calls and physics stand still at 0.

namespace nextstop {

struct Time {
    static inline float timeScale = 1.f;
    static inline float deltaTime = 0.f;          // scaled, at most maximumDeltaTime
    static inline float unscaledDeltaTime = 0.f;
    static inline double time = 0.0;              // scaled clock since the world began
    static inline double unscaledTime = 0.0;
    static inline float fixedDeltaTime = 1.f / 60.f;
    static inline float maximumDeltaTime = 0.1f;
    static inline long long frameCount = 0;

    static void Reset() {
        timeScale = 1.f;
        deltaTime = unscaledDeltaTime = 0.f;
        time = unscaledTime = 0.0;
        frameCount = 0;
    }
};

}  // namespace nextstop
