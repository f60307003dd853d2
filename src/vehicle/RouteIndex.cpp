#include "vehicle/RouteIndex.h"

namespace nextstop {

namespace {
// Fewer legs than this are asked one by one: quicker than any filing.
constexpr size_t kFewestFiled = 32;
// About this many squares per leg: most squares near the route hold a leg or two.
constexpr double kSquaresPerLeg = 2;
// A leg is filed in every square its bounds come within this share of a side of, so rounding
// where a square ends can never leave it out of one it passes over.
constexpr double kOverlap = 1e-3;
}  // namespace

void RouteIndex::build(const std::vector<Vector3>& points, size_t legs) {
    starts_.clear();
    legs_.clear();
    const size_t n = points.size();
    if (legs < kFewestFiled || n < 2) return;
    double xLow = points[0].x, xHigh = xLow, zLow = points[0].z, zHigh = zLow;
    for (const Vector3& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.z)) return;
        xLow = std::min(xLow, double(p.x)), xHigh = std::max(xHigh, double(p.x));
        zLow = std::min(zLow, double(p.z)), zHigh = std::max(zHigh, double(p.z));
    }
    const double width = std::max(xHigh - xLow, 1.0), depth = std::max(zHigh - zLow, 1.0);
    side_ = std::max(std::sqrt(width * depth / (kSquaresPerLeg * static_cast<double>(legs))), 1.0);
    x0_ = xLow;
    z0_ = zLow;
    across_ = static_cast<size_t>(width / side_) + 1;
    down_ = static_cast<size_t>(depth / side_) + 1;
    auto squareOf = [this](double v, double origin, size_t count) {
        return static_cast<size_t>(std::clamp(std::floor((v - origin) / side_), 0.0, static_cast<double>(count - 1)));
    };
    struct Span {
        size_t x0, x1, z0, z1;
    };
    std::vector<Span> spans(legs);
    std::vector<uint32_t> counts(across_ * down_ + 1, 0);
    const double slack = kOverlap * side_;
    for (size_t i = 0; i < legs; ++i) {
        const Vector3 a = points[i], b = points[(i + 1) % n];
        Span& s = spans[i];
        s.x0 = squareOf(std::min(a.x, b.x) - slack, x0_, across_);
        s.x1 = squareOf(std::max(a.x, b.x) + slack, x0_, across_);
        s.z0 = squareOf(std::min(a.z, b.z) - slack, z0_, down_);
        s.z1 = squareOf(std::max(a.z, b.z) + slack, z0_, down_);
        for (size_t z = s.z0; z <= s.z1; ++z)
            for (size_t x = s.x0; x <= s.x1; ++x) ++counts[z * across_ + x + 1];
    }
    for (size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
    starts_ = counts;
    legs_.resize(counts.back());
    for (size_t i = 0; i < legs; ++i) {
        const Span& s = spans[i];
        for (size_t z = s.z0; z <= s.z1; ++z)
            for (size_t x = s.x0; x <= s.x1; ++x) legs_[counts[z * across_ + x]++] = static_cast<uint32_t>(i);
    }
}

}  // namespace nextstop
