#pragma once
// A coloured (optionally sprite-textured) rectangle of the interface. Bars and round gauges
// are images drawn partly, by their fill amount.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace nextstop {

// A fraction that stays within 0..1 whatever is assigned or added, so game code can write
// `fuel->fillAmount -= burn * Time::deltaTime;` without guarding the ends.
class Fill {
public:
    Fill(float value = 1.f) : value_(clamp(value)) {}
    Fill& operator=(float value) {
        value_ = clamp(value);
        return *this;
    }
    Fill& operator+=(float d) { return *this = value_ + d; }
    Fill& operator-=(float d) { return *this = value_ - d; }
    operator float() const { return value_; }

private:
    // NaN reads as empty, so a bad division never shows a full bar.
    static float clamp(float v) { return v >= 0.f ? (v <= 1.f ? v : 1.f) : 0.f; }
    float value_;
};

// Read like a number; values outside 0..1 are brought inside, as an assignment would.
template <>
struct FieldCodec<Fill> {
    static std::string kind() { return "fill"; }
    static void read(Fill& f, const Json& j, const RefResolver& r) {
        float v = 0;
        FieldCodec<float>::read(v, j, r);
        f = v;
    }
    static Value inspect(const Fill& f) { return Value::of(static_cast<float>(f)); }
};

class Image final : public Component {
public:
    Color color = Color::white();
    Fill fillAmount = 1.f;
    std::string sprite;                // an image file name, "" for a plain rectangle
    std::string fillMethod = "none";   // none, horizontal (left to right), radial (clockwise from top)

    static void describe(Describe<Image>& d);
};

}  // namespace nextstop
