#pragma once
// The hour a level is played at, and how it looks: the sun (or moon), the ambient light, the
// sky, how far the fog lets one see, and whether the lamps are lit. Day is the look levels had
// before they had an hour. The fog takes the sky's colour at every hour: a fog of another
// colour would draw far objects as a band against the plain sky.

#include <optional>
#include <string_view>

#include "platform/Math.h"

namespace nextstop {

enum class TimeOfDay { Day, Dusk, Night };

// "day", "dusk" or "night"; nothing for any other text.
std::optional<TimeOfDay> parseTimeOfDay(std::string_view name);

struct TimeOfDayLook {
    Vector3 sunRotation;  // the Sun object's Euler degrees: x pitch (down from level), y yaw
    Color sunColor;
    float sunIntensity;
    Color ambientColor;
    Color sky;  // the cameras' background colour, and the fog's
    float fogStart;
    float fogEnd;
    bool lampsLit;  // street lamps, lit windows, the bus's headlights
};

const TimeOfDayLook& lookOf(TimeOfDay hour);

// What a lit lamp gives: a Light of kind "point", or "spot" when spotAngle is above 0.
struct LampLight {
    Color color;
    float intensity;
    float range;      // metres
    float spotAngle;  // degrees across the beam
};

// Hung about 6 m over the road: a pool some 20 m across.
inline constexpr LampLight kStreetLamp{{1, 0.8f, 0.55f, 1}, 2, 16, 0};
// On the bus's front, tilted a few degrees down: the road lit some 30 m ahead.
inline constexpr LampLight kHeadlight{{1, 0.96f, 0.86f, 1}, 1.6f, 38, 55};

}  // namespace nextstop
