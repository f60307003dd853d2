#pragma once
// A designer-set interface animation: a panel popping in (scale), a hint fading (fade), a
// banner sliding (move). Runs in unscaled time, because it mostly plays on pause and result
// screens where the game's clock stands still. Linear from `from` to `to`.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace nextstop {

class Tween final : public Component, public Ticking {
public:
    std::string kind = "scale";  // scale (local scale), fade (alpha of Image/Text), move (local position)
    Vector3 from;
    Vector3 to = Vector3::one();  // fade uses x as the alpha
    float duration = 0.3f;        // seconds
    float delay = 0;              // seconds before it starts moving; `from` shows meanwhile
    std::string loop = "none";    // none, loop (start over), pingpong (there and back)
    bool playOnEnable = false;    // restart each time the object becomes active

    // Plays from the beginning: applies `from` at once. An unknown kind or loop is logged and
    // nothing plays.
    void Restart();
    void Stop() { playing_ = false; }
    bool playing() const { return playing_; }
    // Unscaled seconds since the last Restart, delay included.
    float elapsed() const { return elapsed_; }

    void onWorldEnter() override;
    void onWorldLeave() override;
    void tick(float deltaTime, float unscaledDeltaTime) override;

    static void describe(Describe<Tween>& d);

private:
    enum class Kind { Scale, Fade, Move };
    enum class Loop { None, Restart, PingPong };

    // Where between from (0) and to (1) the tween is after `elapsed_`; ends a "none" tween.
    float progress();
    void apply(float u);

    Kind kind_ = Kind::Scale;
    Loop loop_ = Loop::None;
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace nextstop
