/*
 * Animates its own object's scale, position or alpha along a straight line. Restart turns the text
 * settings into enums, rewinds the clock and draws the first frame. Each tick then adds unscaled
 * time, progress turns the elapsed seconds into a fraction from 0 to 1, and apply blends and
 * writes the value. progress also ends an unlooped tween, so it changes state as well as reporting
 * it.
 */
#include "platform/Tween.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace nextstop {

void Tween::describe(Describe<Tween>& d) {
    d.field("kind", &Tween::kind);
    d.field("from", &Tween::from);
    d.field("to", &Tween::to);
    d.field("duration", &Tween::duration);
    d.field("delay", &Tween::delay);
    d.field("loop", &Tween::loop);
    d.field("playOnEnable", &Tween::playOnEnable);
    d.property("playing", &Tween::playing);
    d.method("Restart", &Tween::Restart);
    d.method("Stop", &Tween::Stop);
}

void Tween::Restart() {
    const std::string where = "Tween on \"" + gameObject().name + "\"";
    // Kind and loop are read here, so a console edit takes effect at the next restart.
    if (kind == "scale") kind_ = Kind::Scale;
    else if (kind == "fade") kind_ = Kind::Fade;
    else if (kind == "move") kind_ = Kind::Move;
    else {
        Log::Error(where + ": unknown kind \"" + kind + "\" (scale, fade or move)");
        playing_ = false;
        return;
    }
    if (loop == "none") loop_ = Loop::None;
    else if (loop == "loop") loop_ = Loop::Restart;
    else if (loop == "pingpong") loop_ = Loop::PingPong;
    else {
        Log::Error(where + ": unknown loop \"" + loop + "\" (none, loop or pingpong)");
        playing_ = false;
        return;
    }
    if (kind_ == Kind::Fade && !gameObject().GetComponent<Image>() && !gameObject().GetComponent<Text>())
        Log::Warning(where + ": a fade needs an Image or a Text on the same object");
    elapsed_ = 0;
    playing_ = true;
    // Applied now, so the object does not show its old state until the next tick.
    apply(progress());
}

float Tween::progress() {
    float moving = elapsed_ - delay;
    if (moving <= 0) return 0;
    // A zero duration, or one so small that the division overflows, jumps straight to the end; a
    // looping tween then stays there, still playing.
    if (duration <= 0 || !std::isfinite(moving / duration)) {
        if (loop_ == Loop::None) playing_ = false;
        return 1;
    }
    float p = moving / duration;
    switch (loop_) {
        case Loop::None:
            if (p >= 1) {
                // The caller still applies the returned 1, so the end value is written before
                // ticking goes quiet.
                playing_ = false;
                return 1;
            }
            return p;
        case Loop::Restart:
            // Keeps the fraction: 2.25 rounds done gives 0.25, and a whole number gives 0.
            return p - std::floor(p);
        case Loop::PingPong: {
            // One there-and-back is 2 long: with p at 3.5, q is 1.5 and the result 0.5, on the way
            // back.
            float q = std::fmod(p, 2.f);
            return q <= 1 ? q : 2 - q;
        }
    }
    return p;
}

void Tween::apply(float u) {
    Vector3 v = from + (to - from) * u;
    GameObject& o = gameObject();
    switch (kind_) {
        case Kind::Scale:
            o.setLocalScale(v);
            break;
        case Kind::Move:
            o.setLocalPosition(v);
            break;
        case Kind::Fade:
            if (auto* image = o.GetComponent<Image>()) image->color.a = v.x;
            if (auto* text = o.GetComponent<Text>()) text->color.a = v.x;
            break;
    }
}

void Tween::onWorldEnter() {
    world().addTicking(this);
    if (playOnEnable) Restart();
}

void Tween::onWorldLeave() {
    world().removeTicking(this);
    // Coming back does not resume the animation; it needs playOnEnable or a Restart.
    playing_ = false;
}

void Tween::tick(float, float unscaledDeltaTime) {
    if (!playing_) return;
    elapsed_ += unscaledDeltaTime;
    apply(progress());
}

}  // namespace nextstop
