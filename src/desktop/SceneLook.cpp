#include "desktop/SceneLook.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Light.h"

namespace nextstop {

namespace {

Vector3 times(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

float luminance(Vector3 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

// The colour at a luminance of one: the hue a light brings, without its strength.
Vector3 hue(Vector3 c) {
    float l = luminance(c);
    return l > 1e-4f ? c * (1 / l) : Vector3::one();
}

Vector3 mix(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// Below this luminance of the horizon the sky is a night sky.
constexpr float kNightSky = 0.12f;
// Below the curve's knee a colour lit by one light of one comes out as it was picked.
constexpr float kExposure = 1.f;

}  // namespace

float toLinear(float srgb) { return srgb * srgb; }

Vector3 toLinear(Color c) { return {toLinear(c.r), toLinear(c.g), toLinear(c.b)}; }

float toDisplay(float linear, float exposure) {
    constexpr float kKnee = 0.5f;
    float x = std::max(linear * exposure, 0.f);
    float over = std::max(x - kKnee, 0.f) / (1 - kKnee);
    float t = std::min(x, kKnee) + (1 - kKnee) * over / (1 + over);
    return std::sqrt(t);
}

SceneLook sceneLook(const Light* sun, Color background) {
    SceneLook look;
    Color sunColor = Color::white(), ambient{0.35f, 0.37f, 0.42f, 1};
    float intensity = 1;
    if (sun) {
        look.toLight = -sun->gameObject().forward().normalized();
        sunColor = sun->color;
        intensity = sun->intensity;
        ambient = sun->ambientColor;
    } else {
        look.toLight = -Vector3{0.35f, -1.f, 0.5f}.normalized();
    }
    // Light colours are picked as the old display-space look had them; decoded, one light on
    // a face gives what it gave before the tone curve, and two add up as light does.
    look.sun = toLinear(sunColor) * toLinear(intensity);
    Vector3 amb = toLinear(ambient);
    look.horizon = {background.r, background.g, background.b};
    Vector3 sky = toLinear(background);
    // Above, the sky's own blue; below, the sun's light off the ground. Their mean is about
    // the ambient the hour gives.
    look.skyAmbient = times(amb, mix(Vector3::one(), hue(sky), 0.35f)) * 1.2f;
    look.groundAmbient = times(amb, mix(Vector3::one(), hue(look.sun), 0.3f)) * 0.75f;
    // A deeper, bluer sky overhead than at the horizon, at every hour.
    look.zenith = times(look.horizon, {0.55f, 0.72f, 1.f});
    look.moon = luminance(sky) < toLinear(kNightSky);
    look.disc = look.moon ? Vector3{0.75f, 0.8f, 0.9f} : hue(look.sun) * 6.f;
    look.exposure = kExposure;
    return look;
}

}  // namespace nextstop
