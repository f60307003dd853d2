#include "content/RoadsidePart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>
#include <unordered_map>

namespace nextstop::levelparts {

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;
// Buckets of the ground, each a square of `kSize` metres, listing the things that reach into
// them, so that what is near a point is found in the few buckets round it.
class Buckets {
public:
    // A segment goes into every bucket it crosses: column by column, the buckets its run spans.
    void add(LevelPoint a, LevelPoint b, uint32_t item) {
        if (a.x > b.x) std::swap(a, b);
        const double slope = b.x > a.x ? (b.z - a.z) / (b.x - a.x) : 0;
        const double low = std::min(a.z, b.z), high = std::max(a.z, b.z);
        for (int64_t x = bucket(a.x); x <= bucket(b.x); ++x) {
            double z0 = a.z + (std::max(a.x, x * kSize) - a.x) * slope;
            double z1 = a.z + (std::min(b.x, (x + 1) * kSize) - a.x) * slope;
            if (b.x == a.x) z0 = a.z, z1 = b.z;
            z0 = std::clamp(z0, low, high), z1 = std::clamp(z1, low, high);
            for (int64_t z = bucket(std::min(z0, z1)); z <= bucket(std::max(z0, z1)); ++z)
                items_[key(x, z)].push_back(item);
        }
    }
    void add(LevelPoint at, uint32_t item) { add(at, at, item); }

    // Whether `hit` holds for a thing in a bucket within `reach` of p. The reach is padded for
    // the rounding of where a segment crosses into a bucket: a thing too many is only checked.
    template <class Hit>
    bool any(LevelPoint p, double reach, Hit hit) const {
        constexpr double kPad = 0.01;
        reach += kPad;
        for (int64_t x = bucket(p.x - reach); x <= bucket(p.x + reach); ++x)
            for (int64_t z = bucket(p.z - reach); z <= bucket(p.z + reach); ++z)
                if (auto it = items_.find(key(x, z)); it != items_.end())
                    for (uint32_t item : it->second)
                        if (hit(item)) return true;
        return false;
    }

private:
    static constexpr double kSize = 32;  // about a house's reach: a claim looks at a few buckets
    static int64_t bucket(double v) { return static_cast<int64_t>(std::floor(v / kSize)); }
    static uint64_t key(int64_t x, int64_t z) { return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(z); }
    std::unordered_map<uint64_t, std::vector<uint32_t>> items_;
};

// Keeps the roadside's things apart: off the road and its kerbs, out of the fail zones, on
// the ground, and clear of each other. Footprints are circles, which errs on the safe side.
// The road and the things taken are kept in buckets, so a claim looks only at what is near;
// the fail zones, few by the layout's limit, are each looked at.
class Plot {
public:
    Plot(const LevelLayout& layout, Ground ground) : layout_(layout), ground_(ground) {}

    // A stretch of asphalt `width` wide along a to b.
    void addRoad(LevelPoint a, LevelPoint b, double width) {
        road_.add(a, b, static_cast<uint32_t>(strips_.size()));
        strips_.push_back({a, b, width / 2});
        widestRoad_ = std::max(widestRoad_, width / 2);
    }
    void addCurve(const RoadCurve& curve) {
        const auto& samples = curve.samples();
        for (size_t i = 0; i + 1 < samples.size(); ++i)
            addRoad(samples[i].pose.at, samples[i + 1].pose.at, curve.width());
    }

    bool claim(LevelPoint p, double radius) {
        constexpr double kClearance = 1;
        const auto onRoad = [&](uint32_t s) {
            const Strip& strip = strips_[s];
            return distanceToStrip(strip, p) < strip.half + radius + kClearance;
        };
        if (road_.any(p, widestRoad_ + radius + kClearance, onRoad)) return false;
        if (std::abs(p.x - ground_.center.x) + radius > ground_.width / 2 ||
            std::abs(p.z - ground_.center.z) + radius > ground_.depth / 2)
            return false;
        for (const LevelFailZone& zone : layout_.failZones)
            if (std::abs(p.x - zone.center.x) < zone.width / 2 + radius &&
                std::abs(p.z - zone.center.z) < zone.depth / 2 + radius)
                return false;
        const auto overlaps = [&](uint32_t i) {
            const auto& [q, r] = taken_[i];
            return std::hypot(p.x - q.x, p.z - q.z) < r + radius;
        };
        if (takenAt_.any(p, radius + widest_, overlaps)) return false;
        reserve(p, radius);
        return true;
    }

    // Taken whatever stands there: the roadside's own fixtures.
    void reserve(LevelPoint p, double radius) {
        takenAt_.add(p, static_cast<uint32_t>(taken_.size()));
        taken_.push_back({p, radius});
        widest_ = std::max(widest_, radius);
    }

private:
    struct Strip {
        LevelPoint a, b;
        double half;
    };
    static double distanceToStrip(const Strip& s, LevelPoint p) {
        const double dx = s.b.x - s.a.x, dz = s.b.z - s.a.z;
        const double l2 = dx * dx + dz * dz;
        const double t = l2 > 0 ? std::clamp(((p.x - s.a.x) * dx + (p.z - s.a.z) * dz) / l2, 0.0, 1.0) : 0;
        return std::hypot(p.x - (s.a.x + dx * t), p.z - (s.a.z + dz * t));
    }

    const LevelLayout& layout_;
    Ground ground_;
    Buckets road_;
    std::vector<Strip> strips_;
    double widestRoad_ = 0;
    std::vector<std::pair<LevelPoint, double>> taken_;
    Buckets takenAt_;
    double widest_ = 0;
};

}  // namespace

void RoadsidePart::build() {
    addScenery();
}

void RoadsidePart::addScenery() {
    const LevelScenery& scenery = layout_.scenery;
    if (!scenery.houses && !scenery.trees) return;
    Dice dice(scenery.seed);
    Plot plot(layout_, groundFor(layout_));
    plot.addCurve(curve_);
    for (const LevelStreet& street : layout_.streets) plot.addCurve(RoadCurve(street.road));
    // The shelters' pavements first, so no tree grows through one.
    std::vector<double> stops = layout_.stops;
    if (layout_.hasDestination) stops.push_back(layout_.destination);
    for (double at : stops) {
        const RoadPose pose = onLane(at);
        plot.reserve(ahead(pose.at, pose.heading, 2, 7), 8);
    }
    const double kerb = width() / 2;
    for (double at : layout_.walkers)
        for (double side : {-1.0, 1.0}) plot.reserve(roadside(at, 0, side * (kerb + 1.5)), 4);
    for (double at : layout_.gates) plot.reserve(roadside(at, 0, kerb + kDriveway / 2), kDriveway / 2 + 3);
    for (double at : layout_.traffic) {
        plot.reserve(roadside(at, 0, kerb + kParkedOut), 8);
        plot.reserve(roadside(at, 0, kerb + kTrafficOut), 6);
    }
    for (double at : layout_.stones) plot.reserve(roadside(at, 0, kerb + kHillIn + kHillAcross / 2), 16);
    int k = 0;
    // Rows along each segment on both sides: houses set back, trees by the kerb.
    if (scenery.houses)
        for (double along = 30; along < curve_.length(); along += 34) {
            const RoadPose pose = curve_.poseAt(along);
            const double heading = pose.heading;
                for (double side : {1.0, -1.0}) {
                    const bool skip = dice.unit() < 0.25;
                    const double w = dice.between(8, 14), h = dice.between(5, 14), d = dice.between(8, 14);
                    const double shift = dice.between(-4, 4);
                    const Json color = Json::array(
                        {r3(dice.between(0.8, 1)), r3(dice.between(0.75, 1)), r3(dice.between(0.7, 0.95)), 1});
                    const LevelPoint p = ahead(pose.at, heading, shift, side * 25);
                    if (skip || !plot.claim(p, std::hypot(w, d) / 2)) continue;
                    ++k;
                    Json house = object("House" + std::to_string(k), "House");
                    house["position"] = vec(p.x, h / 2, p.z);
                    house["rotation"] = yaw(heading);
                    house["scale"] = vec(w, h, d);
                    house["components"] = Json::array({coloured("box", color)});
                    house["components"][0]["material"] = "Wall";
                    add(house);
                    Json roof = object("HouseRoof" + std::to_string(k), "Roof");
                    roof["position"] = vec(p.x, h + 0.4, p.z);
                    roof["rotation"] = yaw(heading);
                    roof["scale"] = vec(w + 0.6, 0.8, d + 0.6);
                    roof["components"] = Json::array({mesh("box", "Roof")});
                    add(roof);
                }
        }
    if (scenery.trees)
        for (double along = 27; along < curve_.length(); along += 20) {
            const RoadPose pose = curve_.poseAt(along);
            const double heading = pose.heading;
                for (double side : {1.0, -1.0}) {
                    constexpr double kCrownRadius = 1.6;  // crown scale 8 × trunk scale 0.4, halved
                    const double green = dice.between(-0.08, 0.08);
                    const LevelPoint p = ahead(pose.at, heading, 0, side * 11.5);
                    if (!plot.claim(p, kCrownRadius)) continue;
                    ++k;
                    const std::string trunkId = "Trunk" + std::to_string(k);
                    Json trunk = object(trunkId, "Tree");
                    trunk["position"] = vec(p.x, 1.5, p.z);
                    trunk["scale"] = vec(0.4, 1.5, 0.4);
                    trunk["components"] = Json::array({coloured("cylinder", Json::array({0.4, 0.27, 0.15, 1}))});
                    add(trunk);
                    Json crown = object("Crown" + std::to_string(k), "Crown");
                    crown["parent"] = "#" + trunkId;
                    crown["position"] = vec(0, 2.2, 0);
                    crown["scale"] = vec(8, 2.6, 8);
                    crown["components"] =
                        Json::array({coloured("sphere", Json::array({0.2, r3(0.5 + green), 0.2, 1}))});
                    add(crown);
                }
        }
}

}  // namespace nextstop::levelparts
