/*
 * Converts between a position and metres travelled along a route, measured on the ground plane.
 * measure derives the segment lengths, the running end distances and both leg indexes from
 * points_, so it must run after every change to the points, before distanceAlong or pointAt is
 * asked. The closing segment is measured even for an open route, so switching closed needs no new
 * measuring.
 */
#include "vehicle/RoutePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nextstop {

namespace {
float flatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

void RoutePath::setPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    measure();
}

void RoutePath::measure() {
    lengths_.clear();
    ends_.clear();
    openLength_ = 0;
    const size_t n = points_.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        lengths_.push_back(flatDistance(points_[i], points_[i + 1]));
        openLength_ += lengths_.back();
        ends_.push_back(openLength_);
    }
    closedLength_ = openLength_;
    if (n > 1) {
        lengths_.push_back(flatDistance(points_[n - 1], points_[0]));
        closedLength_ += lengths_.back();
        ends_.push_back(closedLength_);
    }
    // An open route has one leg fewer than its points; the test keeps an empty route from wrapping
    // below zero.
    openIndex_.build(points_, n > 0 ? n - 1 : 0);
    closedIndex_.build(points_, n);
}

RoutePath::Foot RoutePath::footOn(size_t i, Vector3 p) const {
    const size_t n = points_.size();
    const Vector3 a = points_[i], b = points_[(i + 1) % n];
    const float dx = b.x - a.x, dz = b.z - a.z;
    // A closed route of one point has one segment of no length.
    const float len = n > 1 ? lengths_[i] : 0.f;
    // The share of the segment at which p's foot falls, held to 0..1 so it stays between the ends;
    // a segment of no length answers with its start.
    float t = len > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / (len * len) : 0.f;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const Vector3 q = a + (b - a) * t;
    // Compared squared: no root per segment.
    const float ex = p.x - q.x, ez = p.z - q.z;
    return {ex * ex + ez * ez, t, q};
}

float RoutePath::distanceAlong(Vector3 p, Vector3* nearest) const {
    const std::vector<Vector3>& points = points_;
    const size_t n = points.size();
    if (n == 0) {
        if (nearest) *nearest = p;
        return 0;
    }
    const size_t segments = closed ? n : n - 1;
    auto startOf = [&](size_t i) { return i > 0 && n > 1 ? ends_[i - 1] : 0.f; };
    auto along = [&](size_t i, const Foot& f) { return startOf(i) + f.t * (n > 1 ? lengths_[i] : 0.f); };
    const RouteIndex& index = closed ? closedIndex_ : openIndex_;
    if (const size_t leg = index.nearest(p, [&](size_t i) { return footOn(i, p).squared; });
        leg != RouteIndex::kNone) {
        const Foot f = footOn(leg, p);
        if (nearest) *nearest = f.point;
        return along(leg, f);
    }
    // Reached when the index has nothing filed, as on a short route, or finds no leg. The strict
    // comparison keeps the first of equally near segments, as the index does. An open route of one
    // point has no segments and answers 0 with that point.
    float best = std::numeric_limits<float>::max(), bestAlong = 0;
    Vector3 bestPoint = points[0];
    for (size_t i = 0; i < segments; ++i) {
        const Foot f = footOn(i, p);
        if (f.squared < best) {
            best = f.squared;
            bestAlong = along(i, f);
            bestPoint = f.point;
        }
    }
    if (nearest) *nearest = bestPoint;
    return bestAlong;
}

Vector3 RoutePath::pointAt(float metres) const {
    const std::vector<Vector3>& points = points_;
    const size_t n = points.size();
    if (n == 0) return {};
    if (n == 1) return points[0];
    const float total = length();
    if (closed && total > 0) {
        // Within the first lap fmod would hand it back as it is.
        if (!(metres >= 0 && metres < total)) {
            // On a loop of 100 m, 250 becomes 50, and -30 stays -30 until the next line makes it
            // 70.
            metres = std::fmod(metres, total);
            if (metres < 0) metres += total;
        }
    } else if (metres <= 0) {
        return points[0];
    }
    const size_t segments = closed ? n : n - 1;
    // Past the end, or no distance at all.
    if (!(metres <= ends_[segments - 1])) return closed ? points[0] : points[n - 1];
    // The first segment ending at or beyond `metres` that has a length holds the point.
    size_t i = std::lower_bound(ends_.begin(), ends_.begin() + segments, metres) - ends_.begin();
    while (i < segments && !(lengths_[i] > 0)) ++i;
    // Only segments of no length were left, so the point is the route's end.
    if (i == segments) return closed ? points[0] : points[n - 1];
    const Vector3 a = points[i], b = points[(i + 1) % n];
    const float start = i > 0 ? ends_[i - 1] : 0.f;
    // With segments of 10 m and 20 m, 15 m falls in the second: (15 - 10) / 20 = 0.25 of the way
    // along.
    const float t = std::clamp((metres - start) / lengths_[i], 0.f, 1.f);
    return a + (b - a) * t;
}

void RoutePath::describe(Describe<RoutePath>& d) {
    // The derived lengths and indexes are not described; measure is what rebuilds them from the
    // points.
    d.field("points", &RoutePath::points_, &RoutePath::measure);
    d.field("closed", &RoutePath::closed);
}

}  // namespace nextstop
