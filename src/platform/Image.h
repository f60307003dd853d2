#pragma once
// A coloured (optionally sprite-textured) rectangle of the interface. Bars and round gauges
// are images drawn partly, by their fill amount.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PlainName.h"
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

// The picture of an Image: a PNG directly inside the game's sprites folder (NAME or NAME.png)
// or one of the shapes the painter draws; empty for a plain rectangle.
class SpriteName {
public:
    SpriteName() = default;
    SpriteName(std::string name) : name_(std::move(name)) {}
    operator const std::string&() const { return name_; }

private:
    std::string name_;
};

// Files and the console give plain names only, so a scene cannot reach a picture elsewhere on
// the disk; a plain rectangle leaves the field out.
template <>
struct FieldCodec<SpriteName> {
    static std::string kind() { return "sprite"; }
    static void read(SpriteName& f, const Json& j, const RefResolver&) {
        if (!j.is_string() || !isPlainName(j.get_ref<const std::string&>()))
            throw FieldError("expected a sprite name (a file directly in the sprites folder, or a drawn shape), got " +
                             j.dump());
        f = j.get<std::string>();
    }
    static Value inspect(const SpriteName& f) { return Value::of(static_cast<const std::string&>(f)); }
};

class Image final : public Component {
public:
    Color color = Color::white();
    Fill fillAmount = 1.f;
    SpriteName sprite;
    std::string fillMethod = "none";   // none, horizontal (left to right), radial (clockwise from top)

    static void describe(Describe<Image>& d);
};

}  // namespace nextstop
