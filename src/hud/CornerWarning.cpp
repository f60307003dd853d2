/*
 * Start keeps the corners worth a warning; each frame Update picks the nearest one ahead and shows
 * it once the bus is within the distance its speed calls for. The static functions work out the
 * figures from a corner's radius and turn and hold no state.
 */
#include "hud/CornerWarning.h"

#include <algorithm>
#include <cmath>

#include "frontend/TextTable.h"
#include "hud/Instruments.h"
#include "vehicle/RoutePath.h"

namespace nextstop {

// Speed is the root of sideways pull times radius: 20 m gives 6 m/s, or 21.6 km/h, advised as 20.
// A negative radius counts as 0 and gets the floor of 10.
float CornerWarning::advisedKmh(float radius) {
    const float kmh = std::sqrt(kSidePull * std::max(radius, 0.f)) * 3.6f;
    return std::max(10.f, std::floor(kmh / 5.f) * 5.f);
}

// At 10 m/s towards a corner advised at 20 km/h: 15 m of reaction, about 23 m of braking and 25 m
// to read, so about 63 m. A bus already slow enough has no braking part.
float CornerWarning::warningDistance(float speed, float advised) {
    const float v = std::max(speed, 0.f), slow = advised / 3.6f;
    const float braking = v > slow ? (v * v - slow * slow) / (2 * kBraking) : 0.f;
    return v * kReaction + braking + kReadingRoom;
}

bool CornerWarning::gentle(float turn, float radius) {
    return std::fabs(turn) < kGentleTurn || advisedKmh(radius) >= kGentleKmh;
}

bool CornerWarning::sharp(float turn, float radius) {
    return advisedKmh(radius) < kSharpKmh || std::fabs(turn) >= kSharpTurn;
}

void CornerWarning::Start() {
    const RoutePath* route = progress ? progress->route.get() : nullptr;
    // The three lists run in parallel, so the shortest one sets the end.
    for (size_t i = 0; i < cornerAt.size() && i < cornerTurn.size() && i < cornerRadius.size(); ++i) {
        if (!route || gentle(cornerTurn[i], cornerRadius[i])) continue;
        along_.push_back(route->distanceAlong(cornerAt[i]));
        // Leaving out gentle corners shifts the positions, so corner_ holds each kept corner's
        // index in the original lists; it must grow in step with along_.
        corner_.push_back(static_cast<int32_t>(i));
    }
    if (panel) panel->SetActive(false);
}

void CornerWarning::Update() {
    if (!progress || along_.empty()) return;
    const RouteProgress& p = *progress;
    // The nearest corner still ahead; once the bus is in it, the next one.
    float nearest = INFINITY;
    int32_t which = -1;
    for (size_t k = 0; k < along_.size(); ++k) {
        const float ahead = p.aheadTo(along_[k]);
        if (ahead > 0 && ahead < nearest) {
            nearest = ahead;
            which = corner_[k];
        }
    }
    if (which >= 0) {
        const float advised = advisedKmh(cornerRadius[static_cast<size_t>(which)]);
        if (nearest > warningDistance(p.speed, advised)) which = -1;
    }
    // The panel is switched just when the warned corner changes; Start hides it to match the
    // initial -1.
    if (which != warned) {
        warned = which;
        if (panel) panel->SetActive(which >= 0);
    }
    if (which < 0) return;
    const float turn = cornerTurn[static_cast<size_t>(which)], radius = cornerRadius[static_cast<size_t>(which)];
    const auto advised = static_cast<int32_t>(advisedKmh(radius));
    // The number joins the corner and the distance in tens of metres, so it changes when either
    // does: corner 2 at 84 m gives 200008.
    shown_.show(text.get(), static_cast<int64_t>(which) * 100000 + std::lround(nearest / 10.f), [&] {
        const char* key = sharp(turn, radius) ? (turn < 0 ? "inst.corner_sharp_left" : "inst.corner_sharp_right")
                                              : (turn < 0 ? "inst.corner_left" : "inst.corner_right");
        return TextTable::format(key, {Instruments::distance(nearest), std::to_string(advised)});
    });
}

void CornerWarning::describe(Describe<CornerWarning>& d) {
    d.base<Behaviour>();
    d.field("progress", &CornerWarning::progress);
    d.field("text", &CornerWarning::text);
    d.field("panel", &CornerWarning::panel);
    d.field("cornerAt", &CornerWarning::cornerAt);
    d.field("cornerTurn", &CornerWarning::cornerTurn);
    d.field("cornerRadius", &CornerWarning::cornerRadius);
    d.field("warned", &CornerWarning::warned);
}

}  // namespace nextstop
