#include "content/RoadsidePlot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nextstop::levelparts {

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kBucket = 32;  // metres: about a house's reach, so a claim looks at a few buckets

int64_t bucket(double v) { return static_cast<int64_t>(std::floor(v / kBucket)); }
uint64_t key(int64_t x, int64_t z) { return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(z); }

double cross(LevelPoint o, LevelPoint a, LevelPoint b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

double toSegment(LevelPoint p, LevelPoint a, LevelPoint b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double l2 = dx * dx + dz * dz;
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / l2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + dx * t), p.z - (a.z + dz * t));
}

bool crosses(LevelPoint a, LevelPoint b, LevelPoint c, LevelPoint d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

double betweenSegments(LevelPoint a, LevelPoint b, LevelPoint c, LevelPoint d) {
    if (crosses(a, b, c, d)) return 0;
    return std::min({toSegment(a, c, d), toSegment(b, c, d), toSegment(c, a, b), toSegment(d, a, b)});
}

// Footprints whose centres stand further apart than their reaches cannot meet: most asked
// about are, and this answers without their corners. The margin is far above rounding.
constexpr double kSurelyApart = 1e-6;

bool surelyApart(const Footprint& a, const Footprint& b) {
    return std::hypot(a.center.x - b.center.x, a.center.z - b.center.z) > a.reach() + b.reach() + kSurelyApart;
}

// Shortest distance from a footprint to a segment, 0 where the segment enters it.
double toFootprint(const Footprint& f, LevelPoint a, LevelPoint b) {
    if (f.contains(a) || f.contains(b)) return 0;
    const auto c = f.corners();
    double best = INFINITY;
    for (size_t i = 0; i < 4; ++i) best = std::min(best, betweenSegments(c[i], c[(i + 1) % 4], a, b));
    return best;
}
}  // namespace

std::array<LevelPoint, 4> Footprint::corners() const {
    return {ahead(center, heading, -halfLength, -halfWidth), ahead(center, heading, halfLength, -halfWidth),
            ahead(center, heading, halfLength, halfWidth), ahead(center, heading, -halfLength, halfWidth)};
}

bool Footprint::contains(LevelPoint p) const {
    const double s = std::sin(heading * kRadians), c = std::cos(heading * kRadians);
    const double dx = p.x - center.x, dz = p.z - center.z;
    return std::abs(dx * s + dz * c) <= halfLength && std::abs(dx * c - dz * s) <= halfWidth;
}

double Footprint::reach() const { return std::hypot(halfLength, halfWidth); }

double gapBetween(const Footprint& a, const Footprint& b) {
    const auto ca = a.corners(), cb = b.corners();
    for (const LevelPoint& p : ca)
        if (b.contains(p)) return 0;
    for (const LevelPoint& p : cb)
        if (a.contains(p)) return 0;
    double best = INFINITY;
    for (size_t i = 0; i < 4; ++i) best = std::min(best, toFootprint(a, cb[i], cb[(i + 1) % 4]));
    return best;
}

// A segment goes into every bucket it crosses: column by column, the buckets its run spans.
void RoadsidePlot::Buckets::add(LevelPoint a, LevelPoint b, uint32_t item) {
    if (a.x > b.x) std::swap(a, b);
    const double slope = b.x > a.x ? (b.z - a.z) / (b.x - a.x) : 0;
    const double low = std::min(a.z, b.z), high = std::max(a.z, b.z);
    for (int64_t x = bucket(a.x); x <= bucket(b.x); ++x) {
        double z0 = a.z + (std::max(a.x, x * kBucket) - a.x) * slope;
        double z1 = a.z + (std::min(b.x, (x + 1) * kBucket) - a.x) * slope;
        if (b.x == a.x) z0 = a.z, z1 = b.z;
        z0 = std::clamp(z0, low, high), z1 = std::clamp(z1, low, high);
        for (int64_t z = bucket(std::min(z0, z1)); z <= bucket(std::max(z0, z1)); ++z) items_[key(x, z)].push_back(item);
    }
}

// The reach is padded for the rounding of where a segment crosses into a bucket: a thing too
// many is only checked.
template <class Hit>
bool RoadsidePlot::Buckets::any(LevelPoint p, double reach, Hit hit) const {
    constexpr double kPad = 0.01;
    reach += kPad;
    for (int64_t x = bucket(p.x - reach); x <= bucket(p.x + reach); ++x)
        for (int64_t z = bucket(p.z - reach); z <= bucket(p.z + reach); ++z)
            if (auto it = items_.find(key(x, z)); it != items_.end())
                for (uint32_t item : it->second)
                    if (hit(item)) return true;
    return false;
}

void RoadsidePlot::addRoad(LevelPoint a, LevelPoint b, double width) {
    roadAt_.add(a, b, static_cast<uint32_t>(strips_.size()));
    strips_.push_back({a, b, width / 2});
    widestRoad_ = std::max(widestRoad_, width / 2);
}

void RoadsidePlot::addCurve(const RoadCurve& curve) {
    const auto& samples = curve.samples();
    for (size_t i = 0; i + 1 < samples.size(); ++i) addRoad(samples[i].pose.at, samples[i + 1].pose.at, curve.width());
}

bool RoadsidePlot::onRoad(const Footprint& f, double clearance) const {
    const double reach = f.reach();
    return roadAt_.any(f.center, reach + widestRoad_ + clearance, [&](uint32_t s) {
        const Strip& strip = strips_[s];
        // No point of the footprint is nearer the strip than its centre less its reach.
        if (toSegment(f.center, strip.a, strip.b) - reach > strip.half + clearance + kSurelyApart) return false;
        return toFootprint(f, strip.a, strip.b) < strip.half + clearance;
    });
}

// A zone stands square to the axes: a footprint whose centre is further out of it than its
// reach is out, one whose centre is further in than its reach is in, and only the few
// within reach of the zone's edge need their corners.
bool RoadsidePlot::inFailZone(const Footprint& f) const {
    const double reach = f.reach();
    return std::any_of(layout_.failZones.begin(), layout_.failZones.end(), [&](const LevelFailZone& zone) {
        const double dx = std::abs(f.center.x - zone.center.x) - zone.width / 2;
        const double dz = std::abs(f.center.z - zone.center.z) - zone.depth / 2;
        if (std::hypot(std::max(dx, 0.0), std::max(dz, 0.0)) > reach + kSurelyApart) return false;
        if (std::max(dx, dz) < -(reach + kSurelyApart)) return true;
        return gapBetween(f, {zone.center, 0, zone.depth / 2, zone.width / 2}) <= 0;
    });
}

bool RoadsidePlot::onGround(const Footprint& f) const {
    const auto corners = f.corners();
    return std::all_of(corners.begin(), corners.end(), [&](LevelPoint p) {
        return std::abs(p.x - ground_.center.x) <= ground_.width / 2 &&
               std::abs(p.z - ground_.center.z) <= ground_.depth / 2;
    });
}

bool RoadsidePlot::free(const Footprint& f, double clearance) const {
    if (!open(f, clearance)) return false;
    return !takenAt_.any(f.center, f.reach() + widestTaken_,
                         [&](uint32_t i) { return !surelyApart(f, taken_[i]) && gapBetween(f, taken_[i]) <= 0; });
}

bool RoadsidePlot::claim(const Footprint& f, double clearance) {
    if (!free(f, clearance)) return false;
    reserve(f);
    return true;
}

void RoadsidePlot::reserve(const Footprint& f) {
    takenAt_.add(f.center, f.center, static_cast<uint32_t>(taken_.size()));
    taken_.push_back(f);
    widestTaken_ = std::max(widestTaken_, f.reach());
}

}  // namespace nextstop::levelparts
