#include "platform/TimeOfDay.h"

namespace nextstop {

namespace {

constexpr TimeOfDayLook kDay{{50, -35, 0}, {1, 0.97f, 0.9f, 1}, 1, {0.42f, 0.45f, 0.52f, 1},
                             {0.55f, 0.72f, 0.92f, 1}, 150, 600, false};
// The sun low in the west, orange through the haze, which closes in.
constexpr TimeOfDayLook kDusk{{12, -70, 0}, {1, 0.62f, 0.4f, 1}, 0.95f, {0.45f, 0.38f, 0.42f, 1},
                              {0.9f, 0.56f, 0.48f, 1}, 90, 380, true};
// A blue moon; what is not near a lamp or in the headlights is a shape, not a colour, but
// the road's edges and the next bend still read from the driver's seat.
constexpr TimeOfDayLook kNight{{40, 30, 0}, {0.55f, 0.62f, 0.85f, 1}, 0.36f, {0.14f, 0.15f, 0.22f, 1},
                               {0.05f, 0.07f, 0.16f, 1}, 60, 300, true};

}  // namespace

std::optional<TimeOfDay> parseTimeOfDay(std::string_view name) {
    if (name == "day") return TimeOfDay::Day;
    if (name == "dusk") return TimeOfDay::Dusk;
    if (name == "night") return TimeOfDay::Night;
    return std::nullopt;
}

const TimeOfDayLook& lookOf(TimeOfDay hour) {
    switch (hour) {
    case TimeOfDay::Dusk: return kDusk;
    case TimeOfDay::Night: return kNight;
    case TimeOfDay::Day: break;
    }
    return kDay;
}

}  // namespace nextstop
