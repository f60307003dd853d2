#include "vehicle/RoutePath.h"

#include <cmath>
#include <limits>

namespace nextstop {

namespace {
float flatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

const std::vector<float>& RoutePath::segmentLengths() const {
    if (points == measuredPoints_ && closed == measuredClosed_) return lengths_;
    measuredPoints_ = points;
    measuredClosed_ = closed;
    lengths_.clear();
    total_ = 0;
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) lengths_.push_back(flatDistance(points[i], points[i + 1]));
    if (closed && n > 1) lengths_.push_back(flatDistance(points[n - 1], points[0]));
    for (float len : lengths_) total_ += len;
    return lengths_;
}

float RoutePath::length() const {
    segmentLengths();
    return total_;
}

float RoutePath::distanceAlong(Vector3 p, Vector3* nearest) const {
    const size_t n = points.size();
    if (n == 0) {
        if (nearest) *nearest = p;
        return 0;
    }
    const size_t segments = closed ? n : n - 1;
    float best = std::numeric_limits<float>::max(), bestAlong = 0, start = 0;
    Vector3 bestPoint = points[0];
    for (size_t i = 0; i < segments; ++i) {
        const Vector3 a = points[i], b = points[(i + 1) % n];
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float len = std::hypot(dx, dz);
        float t = len > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / (len * len) : 0.f;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const Vector3 q = a + (b - a) * t;
        const float d = flatDistance(p, q);
        if (d < best) {
            best = d;
            bestAlong = start + t * len;
            bestPoint = q;
        }
        start += len;
    }
    if (nearest) *nearest = bestPoint;
    return bestAlong;
}

Vector3 RoutePath::pointAt(float metres) const {
    const size_t n = points.size();
    if (n == 0) return {};
    if (n == 1) return points[0];
    const std::vector<float>& lengths = segmentLengths();
    const float total = total_;
    if (closed && total > 0) {
        // Within the first lap fmod would hand it back as it is.
        if (!(metres >= 0 && metres < total)) {
            metres = std::fmod(metres, total);
            if (metres < 0) metres += total;
        }
    } else if (metres <= 0) {
        return points[0];
    }
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vector3 a = points[i], b = points[(i + 1) % n];
        const float len = lengths[i];
        if (metres <= len && len > 0) return a + (b - a) * (metres / len);
        metres -= len;
    }
    return closed ? points[0] : points[n - 1];
}

void RoutePath::describe(Describe<RoutePath>& d) {
    d.field("points", &RoutePath::points);
    d.field("closed", &RoutePath::closed);
}

}  // namespace nextstop
