#pragma once
// The legs of a route filed by the squares of ground they pass over, so that the leg nearest a
// point is looked for among the few around it instead of along the whole route: a level of
// kilometres asks as little as a short one. Heights do not count.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Math.h"

namespace nextstop {

class RouteIndex {
public:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    // Files leg i, from points[i] to points[(i + 1) % n], for every i below `legs`. A route of
    // few legs, or with a point that is not a number, is not filed: ask it leg by leg.
    void build(const std::vector<Vector3>& points, size_t legs);
    bool filed() const { return !starts_.empty(); }

    // The leg of least `squared(leg)` (the squared ground distance from p to the leg, as the
    // caller works it out), the lowest-numbered one of equals: what a walk along every leg
    // keeping the first nearest would find. kNone when nothing is filed or no leg is nearer
    // than the largest float.
    template <class Squared>
    size_t nearest(Vector3 p, Squared&& squared) const;

private:
    // The legs filed in the square (x, z); x and z within the grid.
    template <class Visit>
    void square(size_t x, size_t z, Visit&& visit) const {
        const size_t cell = z * across_ + x;
        for (uint32_t i = starts_[cell]; i < starts_[cell + 1]; ++i) visit(legs_[i]);
    }

    double x0_ = 0, z0_ = 0, side_ = 1;  // the grid's corner and the side of a square
    size_t across_ = 0, down_ = 0;       // squares along x and along z
    std::vector<uint32_t> starts_;       // per square, where its legs begin in legs_; one more at the end
    std::vector<uint32_t> legs_;
};

template <class Squared>
size_t RouteIndex::nearest(Vector3 p, Squared&& squared) const {
    if (!filed() || !std::isfinite(p.x) || !std::isfinite(p.z)) return kNone;
    auto clampTo = [](double v, size_t count) {
        return static_cast<size_t>(std::clamp(std::floor(v), 0.0, static_cast<double>(count - 1)));
    };
    const size_t cx = clampTo((p.x - x0_) / side_, across_), cz = clampTo((p.z - z0_) / side_, down_);
    // As a walk along every leg would start: nothing as far as the largest float counts.
    float best = std::numeric_limits<float>::max();
    size_t bestLeg = kNone;
    auto consider = [&](uint32_t leg) {
        const float d = squared(leg);
        // A leg filed in two squares is simply asked twice.
        if (d < best || (d == best && bestLeg != kNone && leg < bestLeg)) {
            best = d;
            bestLeg = leg;
        }
    };
    for (size_t ring = 0;; ++ring) {
        const size_t xLow = cx >= ring ? cx - ring : 0, xHigh = std::min(cx + ring, across_ - 1);
        const size_t zLow = cz >= ring ? cz - ring : 0, zHigh = std::min(cz + ring, down_ - 1);
        for (size_t z = zLow; z <= zHigh; ++z) {
            const bool edgeRow = z + ring == cz || z == cz + ring;
            for (size_t x = xLow; x <= xHigh; ++x)
                if (edgeRow || x + ring == cx || x == cx + ring) square(x, z, consider);
        }
        const bool everything = xLow == 0 && zLow == 0 && xHigh == across_ - 1 && zHigh == down_ - 1;
        if (everything) break;
        // Every leg not yet asked lies wholly outside the squares asked so far.
        const double r = static_cast<double>(ring), x = static_cast<double>(cx), z = static_cast<double>(cz);
        const double reach = std::min({p.x - (x0_ + (x - r) * side_), x0_ + (x + r + 1) * side_ - p.x,
                                       p.z - (z0_ + (z - r) * side_), z0_ + (z + r + 1) * side_ - p.z});
        // Short of the reach by a margin far above float rounding, so a leg as near as the best
        // one is always asked too.
        if (bestLeg != kNone && reach > 0 && static_cast<double>(best) < reach * reach * 0.98) break;
    }
    return bestLeg;
}

}  // namespace nextstop
