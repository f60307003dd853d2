#include "content/LevelBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

namespace nextstop {

namespace {

using Json = nlohmann::json;

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kRoadY = 0.02;
constexpr double kBusY = 2.2;  // the prefab's wheels settle onto the ground from here
constexpr double kMinGround = 600;
constexpr double kGroundMargin = 80;
constexpr double kRespawnBack = 10;  // a respawn point stands this far before its checkpoint
constexpr double kBusOriginY = 1.49;  // where a bus's origin rests on its wheels: stops catch it there
constexpr double kFigureY = 0.95;     // a standing figure's centre
constexpr std::array<const char*, 3> kBusPrefabs = {"Bus", "BusMidi", "BusLong"};
const char* const kFigureLooks[4][2] = {{"FigureRed", "0.85, 0.2, 0.2"},
                                        {"FigureBlue", "0.2, 0.5, 0.85"},
                                        {"FigureGreen", "0.25, 0.65, 0.3"},
                                        {"FigurePurple", "0.6, 0.35, 0.7"}};
const Json kSky = Json::array({0.55, 0.72, 0.92, 1});
// Roadside fixtures, in metres out from the kerb or along the road.
constexpr double kDriveway = 12;      // a gated entrance's depth
constexpr double kGateWidth = 6;
constexpr double kGateIn = 4;         // the gate stands this far in from the kerb
constexpr double kParkedOut = 2.5;    // parked traffic's centre
constexpr double kCarGap = 5;         // either side of the place
constexpr double kTrafficOut = 16;    // the traffic volume's centre
constexpr double kWallIn = 3;         // the catch wall at the hill's foot
constexpr double kHillIn = 5;         // where the hill begins
constexpr double kHillAcross = 16;    // its face, foot to top
constexpr double kHillAlong = 26;
constexpr double kRockfallWarning = 25;  // the bus sets the rocks off this far before them

// Rounded so that the built document reads cleanly and does not depend on the last bits.
double r3(double v) { return std::round(v * 1000) / 1000 + 0.0; }
Json vec(double x, double y, double z) { return Json::array({r3(x), r3(y), r3(z)}); }
Json yaw(double degrees) { return vec(0, degrees, 0); }

Json object(const std::string& id, const std::string& name) { return {{"id", id}, {"name", name}}; }

Json mesh(const char* shape, const char* material) {
    return {{"type", "MeshRenderer"}, {"mesh", shape}, {"material", material}};
}
Json coloured(const char* shape, Json color) {
    return {{"type", "MeshRenderer"}, {"mesh", shape}, {"color", std::move(color)}};
}

LevelPoint ahead(LevelPoint p, double heading, double forward, double right) {
    const double s = std::sin(heading * kRadians), c = std::cos(heading * kRadians);
    return {p.x + s * forward + c * right, p.z + c * forward - s * right};
}

// The seed's numbers, the same on every machine (std distributions are not).
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double unit() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<double>((z ^ (z >> 31)) >> 11) / 9007199254740992.0;
    }
    double between(double low, double high) { return low + (high - low) * unit(); }

private:
    uint64_t state_;
};

struct Ground {
    LevelPoint center;
    double width = 0, depth = 0;
};

Ground groundFor(const LevelLayout& layout) {
    double minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    for (const LevelPoint& p : layout.road.points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    return {{(minX + maxX) / 2, (minZ + maxZ) / 2}, std::max(kMinGround, maxX - minX + 2 * kGroundMargin),
            std::max(kMinGround, maxZ - minZ + 2 * kGroundMargin)};
}

// The road's distances measured once: finding a place along it is then a binary search, not
// a walk from the first point.
class RoadMeasure {
public:
    explicit RoadMeasure(const LevelRoad& road) : road_(road) {
        double end = 0;
        for (size_t s = 0; s < road.segmentCount(); ++s) {
            lengths_.push_back(road.segmentLength(s));
            ends_.push_back(end += lengths_.back());
        }
    }

    // Where the centre line is `distance` metres from the first point (clamped to the road); a
    // corner belongs to the segment before it.
    RoadPose poseAt(double distance) const {
        distance = std::max(0.0, distance);
        const size_t i = std::min<size_t>(std::lower_bound(ends_.begin(), ends_.end(), distance) - ends_.begin(),
                                          ends_.size() - 1);
        const double t = std::min(1.0, (distance - (i ? ends_[i - 1] : 0)) / lengths_[i]);
        const LevelPoint a = road_.segmentStart(i), b = road_.segmentEnd(i);
        return {{a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t}, road_.segmentHeading(i)};
    }

    // The segment that runs on past `distance`, or none (the segment count) beyond the end.
    size_t segmentPast(double distance) const {
        return std::upper_bound(ends_.begin(), ends_.end(), distance) - ends_.begin();
    }

private:
    const LevelRoad& road_;
    std::vector<double> lengths_, ends_;
};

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
    Plot(const LevelLayout& layout, Ground ground) : layout_(layout), ground_(ground) {
        const LevelRoad& road = layout.road;
        for (size_t s = 0; s < road.segmentCount(); ++s)
            road_.add(road.segmentStart(s), road.segmentEnd(s), static_cast<uint32_t>(s));
    }

    bool claim(LevelPoint p, double radius) {
        constexpr double kClearance = 1;
        const LevelRoad& road = layout_.road;
        const double keepOff = road.width / 2 + radius + kClearance;
        if (road_.any(p, keepOff, [&](uint32_t s) { return road.distanceToSegment(s, p) < keepOff; })) return false;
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
    const LevelLayout& layout_;
    Ground ground_;
    Buckets road_;
    std::vector<std::pair<LevelPoint, double>> taken_;
    Buckets takenAt_;
    double widest_ = 0;
};

class Builder {
public:
    explicit Builder(const LevelLayout& layout) : layout_(layout), road_(layout.road), measure_(layout.road) {}

    Json build() {
        if (layout_.music) add({{"id", "Music"}, {"prefab", "MusicPlayer"}});
        addGroundAndSun();
        addRoad();
        addScenery();
        addBuses();
        addCameras();
        addFailZones();
        addCheckpoints();
        addRoute();
        addStops();
        addArrows();
        addZones();
        addWalkers();
        addGates();
        addTraffic();
        addStones();
        addHud();
        return {{"objects", std::move(objects_)}};
    }

private:
    void add(Json o) { objects_.push_back(std::move(o)); }

    void addGroundAndSun() {
        Json sun = object("Sun", "Sun");
        sun["rotation"] = vec(50, -35, 0);
        sun["components"] = Json::array({{{"type", "Light"},
                                          {"color", Json::array({1, 0.97, 0.9, 1})},
                                          {"intensity", 1.0},
                                          {"ambientColor", Json::array({0.42, 0.45, 0.52, 1})}}});
        add(sun);
        const Ground g = groundFor(layout_);
        Json ground = object("Ground", "Ground");
        ground["position"] = vec(g.center.x, -0.5, g.center.z);
        ground["components"] = Json::array({{{"type", "BoxCollider"}, {"size", vec(g.width, 1, g.depth)}}});
        add(ground);
        Json grass = object("Grass", "Grass");
        grass["parent"] = "#Ground";
        grass["position"] = vec(0, 0.5, 0);
        grass["scale"] = vec(g.width, 1, g.depth);
        grass["components"] = Json::array({mesh("plane", "Grass")});
        add(grass);
    }

    void addRoad() {
        const double w = road_.width;
        for (size_t s = 0; s < road_.segmentCount(); ++s) {
            const auto [from, to] = road_.stripSpan(s);
            const double heading = road_.segmentHeading(s);
            const LevelPoint mid = ahead(road_.segmentStart(s), heading, (from + to) / 2, 0);
            const std::string id = "Road" + std::to_string(s);
            Json strip = object(id, id);
            strip["position"] = vec(mid.x, kRoadY, mid.z);
            strip["rotation"] = yaw(heading);
            strip["scale"] = vec(w, 1, to - from);
            strip["components"] = Json::array({mesh("road", "Asphalt")});
            add(strip);
            // Kerbs in the strip's own unit space: along its whole length, at its edges.
            for (const auto& [side, x] : {std::pair{"L", -0.52}, std::pair{"R", 0.52}}) {
                Json kerb = object(id + "Kerb" + side, "Kerb");
                kerb["parent"] = "#" + id;
                kerb["position"] = vec(x, 0.05, 0);
                kerb["scale"] = vec(0.04, 0.1, 1);
                kerb["components"] = Json::array({mesh("box", "Kerb")});
                add(kerb);
            }
        }
        const size_t first = road_.closed ? 0 : 1;
        const size_t last = road_.closed ? road_.points.size() : road_.points.size() - 1;
        for (size_t i = first; i < last; ++i) {
            const size_t incoming = (i + road_.segmentCount() - 1) % road_.segmentCount();
            Json corner = object("Corner" + std::to_string(i), "Corner");
            corner["position"] = vec(road_.points[i].x, kRoadY, road_.points[i].z);
            corner["rotation"] = yaw(road_.segmentHeading(incoming));
            corner["scale"] = vec(w, 1, w);
            corner["components"] = Json::array({mesh("plane", "Asphalt")});
            add(corner);
        }
    }

    void addScenery() {
        const LevelScenery& scenery = layout_.scenery;
        if (!scenery.houses && !scenery.trees) return;
        Dice dice(scenery.seed);
        Plot plot(layout_, groundFor(layout_));
        // The shelters' pavements first, so no tree grows through one.
        std::vector<double> stops = layout_.stops;
        if (layout_.hasDestination) stops.push_back(layout_.destination);
        for (double at : stops) {
            const RoadPose pose = onLane(at);
            plot.reserve(ahead(pose.at, pose.heading, 2, 7), 8);
        }
        const double kerb = road_.width / 2;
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
            for (size_t s = 0; s < road_.segmentCount(); ++s) {
                const double heading = road_.segmentHeading(s);
                for (double along = 30; along < road_.segmentLength(s); along += 34)
                    for (double side : {1.0, -1.0}) {
                        const bool skip = dice.unit() < 0.25;
                        const double w = dice.between(8, 14), h = dice.between(5, 14), d = dice.between(8, 14);
                        const double shift = dice.between(-4, 4);
                        const Json color = Json::array(
                            {r3(dice.between(0.8, 1)), r3(dice.between(0.75, 1)), r3(dice.between(0.7, 0.95)), 1});
                        const LevelPoint p = ahead(road_.segmentStart(s), heading, along + shift, side * 25);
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
            for (size_t s = 0; s < road_.segmentCount(); ++s) {
                const double heading = road_.segmentHeading(s);
                for (double along = 27; along < road_.segmentLength(s); along += 20)
                    for (double side : {1.0, -1.0}) {
                        constexpr double kCrownRadius = 1.6;  // crown scale 8 × trunk scale 0.4, halved
                        const double green = dice.between(-0.08, 0.08);
                        const LevelPoint p = ahead(road_.segmentStart(s), heading, along, side * 11.5);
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

    // Where the buses start: on the right-hand lane at the layout's place, facing along.
    RoadPose startPose() const {
        if (!layout_.start.onRoad) return {layout_.start.point, layout_.start.heading};
        return onLane(layout_.start.distance);
    }
    RoadPose onLane(double distance) const {
        RoadPose pose = measure_.poseAt(distance);
        pose.at = ahead(pose.at, pose.heading, 0, road_.width / 4);
        return pose;
    }

    void addBuses() {
        const RoadPose start = startPose();
        for (size_t i = 0; i < kBusPrefabs.size(); ++i) {
            const std::string n = std::to_string(i);
            Json point = object("Start" + n, "Start" + n);
            point["position"] = vec(start.at.x, kBusY, start.at.z);
            point["rotation"] = yaw(start.heading);
            add(point);
            add({{"id", "Bus" + n},
                 {"prefab", kBusPrefabs[i]},
                 {"name", "Bus" + n},
                 {"position", vec(start.at.x, kBusY, start.at.z)},
                 {"rotation", yaw(start.heading)},
                 {"overrides",
                  {{"", {{"components", {{"CarLights", {{"mySpwanTransform", "#Start" + n}}},
                                         {"Rewind", {{"rewindButton", "#HUD/RewindButton"}}}}}}}}}});
        }
    }

    void addCameras() {
        const RoadPose start = startPose();
        Json rig = object("CameraRig", "CameraRig");
        rig["components"] = Json::array(
            {{{"type", "CameraController"}, {"cameras", Json::array({"#ChaseCam", "#HighCam", "#NearCam"})}}});
        add(rig);
        struct View {
            const char* id;
            double back, height, fieldOfView;
            Json chase;
        };
        const View views[] = {
            {"ChaseCam", 16, 8, 60, {{"distance", 16}, {"height", 6}}},
            {"HighCam", 40, 30, 55, {{"distance", 30}, {"height", 22}, {"followRate", 2}}},
            {"NearCam", 8, 4, 65, {{"distance", 9}, {"height", 3.2}, {"lookHeight", 1.8}, {"followRate", 6}}},
        };
        for (const View& v : views) {
            const LevelPoint p = ahead(start.at, start.heading, -v.back, 0);
            Json camera = object(v.id, v.id);
            if (&v != &views[0]) camera["active"] = false;
            camera["position"] = vec(p.x, v.height, p.z);
            camera["rotation"] = yaw(start.heading);
            Json chase = v.chase;
            chase["type"] = "ChaseCamera";
            camera["components"] = Json::array({{{"type", "Camera"},
                                                 {"depth", 1},
                                                 {"fieldOfView", v.fieldOfView},
                                                 {"farClip", 900},
                                                 {"backgroundColor", kSky},
                                                 {"fogStart", 150},
                                                 {"fogEnd", 600}},
                                                chase});
            add(camera);
        }
    }

    void addFailZones() {
        for (size_t i = 0; i < layout_.failZones.size(); ++i) {
            const LevelFailZone& zone = layout_.failZones[i];
            const std::string n = std::to_string(i);
            if (zone.water) {
                Json pond = object("Pond" + n, "Pond" + n);
                pond["position"] = vec(zone.center.x, 0.03, zone.center.z);
                pond["scale"] = vec(zone.width, 1, zone.depth);
                pond["components"] = Json::array({coloured("plane", Json::array({0.25, 0.45, 0.7, 1}))});
                add(pond);
            }
            Json fail = object("FailZone" + n, "FailZone" + n);
            fail["position"] = vec(zone.center.x, 1, zone.center.z);
            fail["components"] =
                Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(zone.width, 4, zone.depth)}},
                             {{"type", "levelFail"},
                              {"respawnPannel", "#HUD/RespawnPanel"},
                              {"levelFailPainel", "#HUD/FailPanel"},
                              {"fillImage", "#HUD/FillBar"}}});
            add(fail);
        }
    }

    void addCheckpoints() {
        for (size_t i = 0; i < layout_.checkpoints.size(); ++i) {
            const double at = layout_.checkpoints[i];
            const std::string n = std::to_string(i);
            double back = at - kRespawnBack;
            if (back < 0) back = road_.closed ? back + road_.length() : 0;
            const RoadPose respawn = onLane(back);
            Json point = object("CheckpointPoint" + n, "CheckpointPoint" + n);
            point["position"] = vec(respawn.at.x, kBusY, respawn.at.z);
            point["rotation"] = yaw(respawn.heading);
            add(point);
            const RoadPose gate = measure_.poseAt(at);
            Json volume = object("Checkpoint" + n, "Checkpoint" + n);
            volume["position"] = vec(gate.at.x, 2, gate.at.z);
            volume["rotation"] = yaw(gate.heading);
            volume["components"] =
                Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(road_.width, 4, 2)}},
                             {{"type", "Respawn"}, {"totalSpawnPoints", "#CheckpointPoint" + n}}});
            add(volume);
        }
    }

    void addHud() {
        Json trucks = Json::array(), rewind = Json::array();
        for (size_t i = 0; i < kBusPrefabs.size(); ++i) {
            const std::string bus = "#Bus" + std::to_string(i);
            trucks.push_back(bus);
            rewind.push_back({{"target", bus}, {"component", "Rewind"}, {"method", "RewindNow"}});
        }
        add({{"id", "HUD"},
             {"prefab", "LevelHud"},
             {"overrides",
              {{"", {{"components", {{"GuiManager", {{"trucks", trucks}}}}}}},
               {"CameraButton",
                {{"components",
                  {{"Button",
                    {{"onClick",
                      Json::array(
                          {{{"target", "#CameraRig"}, {"component", "CameraController"}, {"method", "Change"}}})}}}}}}},
               {"RewindButton", {{"components", {{"Button", {{"onClick", rewind}}}}}}},
               {"TimerText", {{"components", {{"Text", {{"text", startingClock()}}}}}}},
               {"IndicatorLeft", {{"components", {{"Button", {{"onClick", signal("LeftSignal")}}}}}}},
               {"IndicatorRight", {{"components", {{"Button", {{"onClick", signal("RightSignal")}}}}}}},
               {"Hazard", {{"components", {{"Button", {{"onClick", signal("BothOn")}}}}}}}}}});
        if (layout_.fps) {
            // Hidden until the game is asked to show it.
            Json fps = object("FpsReadout", "FpsReadout");
            fps["parent"] = "#HUD";
            fps["active"] = false;
            fps["components"] = Json::array({{{"type", "RectTransform"},
                                              {"anchorMin", Json::array({0, 0})},
                                              {"anchorMax", Json::array({0, 0})},
                                              {"anchoredPosition", Json::array({300, 30})},
                                              {"sizeDelta", Json::array({120, 30})},
                                              {"pivot", Json::array({0.5, 0.5})}},
                                             {{"type", "Text"},
                                              {"text", "0 FPS"},
                                              {"fontSize", 18},
                                              {"color", Json::array({1, 1, 1, 1})},
                                              {"alignment", "center"}},
                                             {{"type", "FPSDisplay"}, {"display_Text", "#FpsReadout"}}});
            add(fps);
        }
        Json countdown = object("Countdown", "Countdown");
        countdown["components"] = Json::array({{{"type", "TimeHandler"},
                                                {"mints", layout_.minutes},
                                                {"secnds", layout_.seconds},
                                                {"timerTxt", "#HUD/TimerText"},
                                                {"LevelFail", "#HUD/FailPanel"}}});
        add(countdown);
    }

    // What the timer reads before the countdown's first tick: the whole time, as m:ss.
    std::string startingClock() const {
        const int total = layout_.minutes * 60 + layout_.seconds;
        const int seconds = total % 60;
        return std::to_string(total / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
    }

    Json signal(const char* method) const {
        Json calls = Json::array();
        for (size_t i = 0; i < kBusPrefabs.size(); ++i)
            calls.push_back({{"target", "#Bus" + std::to_string(i)}, {"component", "CarLights"}, {"method", method}});
        return calls;
    }

    // The driving lane's centre line from the start on: the start, every lane corner ahead,
    // and for an open road the lane's end. A lane corner is where the two offset lines meet.
    void addRoute() {
        const double off = road_.width / 4;
        auto laneCorner = [&](size_t incoming) {
            const size_t outgoing = (incoming + 1) % road_.segmentCount();
            const double h1 = road_.segmentHeading(incoming) * kRadians, h2 = road_.segmentHeading(outgoing) * kRadians;
            const double nx = std::cos(h1) + std::cos(h2), nz = -std::sin(h1) - std::sin(h2);
            const double dot = std::cos(h1 - h2);
            const LevelPoint c = road_.segmentEnd(incoming);
            return LevelPoint{c.x + nx * off / (1 + dot), c.z + nz * off / (1 + dot)};
        };
        Json points = Json::array();
        auto push = [&](LevelPoint p) { points.push_back(vec(p.x, kRoadY, p.z)); };
        const double from = layout_.start.onRoad ? layout_.start.distance : 0;
        push(onLane(from).at);
        size_t seg = 0;
        double end = road_.segmentLength(0);
        while (seg + 1 < road_.segmentCount() && end <= from) end += road_.segmentLength(++seg);
        const size_t n = road_.segmentCount();
        const size_t corners = road_.closed ? n : n - 1 - seg;
        for (size_t k = 0; k < corners; ++k) {
            const size_t s = (seg + k) % n;
            if (!road_.closed && s + 1 >= n) break;
            push(laneCorner(s));
        }
        if (!road_.closed) push(onLane(road_.length()).at);
        Json route = object("Route", "Route");
        route["components"] = Json::array({{{"type", "RoutePath"}, {"points", points}, {"closed", road_.closed}}});
        add(route);
    }

    // A place `right` metres right of the lane and `forward` along it from a lane pose.
    static Json beside(const RoadPose& pose, double right, double forward, double y) {
        const LevelPoint p = ahead(pose.at, pose.heading, forward, right);
        return vec(p.x, y, p.z);
    }

    // The stops, then the terminus as one more stop whose figures step out of the door and walk
    // off through the alighting volume to the drop-off point: delivery ends the level.
    void addStops() {
        if (layout_.stops.empty() && !layout_.hasDestination) return;
        Json markers = Json::array(), spawns = Json::array();
        std::vector<double> places = layout_.stops;
        if (layout_.hasDestination) places.push_back(layout_.destination);
        for (size_t i = 0; i < places.size(); ++i) {
            const bool terminus = layout_.hasDestination && i + 1 == places.size();
            const std::string id = terminus ? "Terminus" : "Stop" + std::to_string(i);
            const RoadPose pose = onLane(places[i]);
            add({{"id", id},
                 {"prefab", "BusStop"},
                 {"name", id},
                 {"position", vec(pose.at.x, kBusOriginY, pose.at.z)},
                 {"rotation", yaw(pose.heading)}});
            markers.push_back("#" + id + "/marker");
            if (!terminus) {
                spawns.push_back("#" + id + "/spawn");
                continue;
            }
            // The passengers step out of the door of whichever bus came, however it stands,
            // each leaving its seat as it appears, and walk off to the drop-off point on the
            // pavement short of the shelter: out across the lane and onto the pavement, clear of
            // the shelter's back wall and bench. The alighting volume covers both sides of a
            // caught bus, so the figures are listed at once even when the door faces the road.
            const int32_t index = static_cast<int32_t>(i);
            const Json dropAt = beside(pose, 6, -2.5, kFigureY);
            Json spawn = object("TerminusSpawn", "TerminusSpawn");
            spawn["components"] = Json::array({{{"type", "DoorStep"}, {"stops", "#Stops"}},
                                               {{"type", "LeavingSeats"}, {"stops", "#Stops"}, {"terminus", index}}});
            add(spawn);
            spawns.push_back("#TerminusSpawn");
            Json drop = object("DropOff", "DropOff");
            drop["position"] = dropAt;
            add(drop);
            Json unload = object("Unload", "Unload");
            unload["position"] = beside(pose, 0, 0, kFigureY);
            unload["rotation"] = yaw(pose.heading);
            unload["components"] =
                Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(9.2, 2, 20)}},
                             {{"type", "InBusUnLoad"},
                              {"nextPos", "#DropOff"},
                              {"gameComplete", "#HUD/CompletePanel"},
                              {"map", "#HUD/Map"}}});
            add(unload);
            // Round the drop-off point, so every figure is counted whichever way it came.
            Json counter = object("DropCounter", "DropCounter");
            counter["position"] = dropAt;
            counter["rotation"] = yaw(pose.heading);
            counter["components"] =
                Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(1.6, 2, 1.6)}},
                             {{"type", "DestroyPassenger"}}});
            add(counter);
        }
        // The figure templates: copies spawn at the stops; the templates themselves stay hidden.
        // The stop controller walks figures straight to the door, which at a bus standing the
        // wrong way is on the far side of it: each figure walks round such a bus instead.
        add({{"id", "FigureTemplates"}, {"name", "FigureTemplates"}, {"active", false}});
        Json characters = Json::array();
        Json walkRound = {{"stops", "#Stops"}};
        if (layout_.hasDestination) walkRound["unload"] = "#Unload";
        for (const auto& look : kFigureLooks) {
            std::vector<double> rgb;
            for (double c : Json::parse(std::string("[") + look[1] + "]")) rgb.push_back(c);
            add({{"id", look[0]},
                 {"prefab", "Passenger"},
                 {"name", look[0]},
                 {"parent", "#FigureTemplates"},
                 {"overrides",
                  {{"", {{"components", {{"WalkRound", walkRound}}}}},
                   {"Body",
                    {{"components", {{"MeshRenderer", {{"color", Json::array({rgb[0], rgb[1], rgb[2], 1})}}}}}}}}}});
            characters.push_back(std::string("#") + look[0]);
        }
        Json cam = object("StopCam", "StopCam");
        cam["components"] =
            Json::array({{{"type", "Camera"},
                          {"depth", 2},
                          {"enabled", false},
                          {"fieldOfView", 60},
                          {"farClip", 900},
                          {"backgroundColor", kSky},
                          {"fogStart", 150},
                          {"fogEnd", 600}},
                         {{"type", "ChaseCamera"}, {"distance", -15}, {"height", 4}, {"lookHeight", 0.5}}});
        add(cam);
        Json trucks = Json::array();
        for (size_t i = 0; i < kBusPrefabs.size(); ++i) trucks.push_back("#Bus" + std::to_string(i));
        // Before the controller, so the bus is bound when the controller first looks.
        Json binder = object("BusBinder", "BusBinder");
        binder["components"] = Json::array({{{"type", "LevelBusBinder"}, {"buses", trucks}, {"stops", "#Stops"}}});
        add(binder);
        Json stops = object("Stops", "Stops");
        stops["components"] = Json::array({{{"type", "AudioSource"}},
                                           {{"type", "STopPoints"},
                                            {"stopPoints", markers},
                                            {"characters", characters},
                                            {"SpawnPoints", spawns},
                                            {"rccCam", "#ChaseCam"},
                                            {"animCamer", "#StopCam"},
                                            {"shootSound", "Arrival"}}});
        add(stops);
    }

    // Which arrow a volume shows: the turn of the next corner ahead, or straight on.
    int arrowFor(double distance) const {
        const size_t s = measure_.segmentPast(distance);
        if (s == road_.segmentCount()) return 1;
        const double turn = road_.turnAtEnd(s);
        if (std::abs(turn) < 1e-6) return 1;
        return turn < 0 ? 2 : 3;
    }

    void addArrows() {
        for (size_t i = 0; i < layout_.arrows.size(); ++i) {
            const RoadPose pose = measure_.poseAt(layout_.arrows[i]);
            const std::string id = "Arrow" + std::to_string(i);
            Json volume = object(id, id);
            volume["position"] = vec(pose.at.x, 2, pose.at.z);
            volume["rotation"] = yaw(pose.heading);
            volume["components"] =
                Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(road_.width, 4, 2)}},
                             {{"type", "Direction"},
                              {"leftarr", "#HUD/ArrowLeft"},
                              {"rightarr", "#HUD/ArrowRight"},
                              {"straightarr", "#HUD/ArrowStraight"},
                              {"backarr", "#HUD/ArrowBack"},
                              {"cubeno", arrowFor(layout_.arrows[i])}}});
            add(volume);
        }
    }

    // Horn and rewind zones: volumes across the road, 30 m long.
    void addZones() {
        auto zone = [&](const std::string& id, double at, Json behaviour, bool withSound) {
            const RoadPose pose = measure_.poseAt(at);
            Json volume = object(id, id);
            volume["position"] = vec(pose.at.x, 2, pose.at.z);
            volume["rotation"] = yaw(pose.heading);
            volume["components"] =
                Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(road_.width, 4, 30)}}});
            if (withSound) volume["components"].push_back({{"type", "AudioSource"}});
            volume["components"].push_back(std::move(behaviour));
            add(volume);
        };
        for (size_t i = 0; i < layout_.horns.size(); ++i) {
            const std::string id = "HornZone" + std::to_string(i);
            zone(id, layout_.horns[i],
                 {{"type", "hornBlow"}, {"audioSource", "#" + id}, {"shoot", Json::array({"Horn1", "Horn2", "Horn3"})}},
                 true);
        }
        for (size_t i = 0; i < layout_.rewinds.size(); ++i)
            zone("RewindZone" + std::to_string(i), layout_.rewinds[i],
                 {{"type", "rewindingShow"}, {"rewindButton", "#HUD/RewindButton"}}, false);
    }

    // A point `right` of the centre line and `forward` along the road from a place on it.
    LevelPoint roadside(double at, double forward, double right) const {
        const RoadPose pose = measure_.poseAt(at);
        return ahead(pose.at, pose.heading, forward, right);
    }
    Json placed(const std::string& id, double at, double forward, double right, double y) const {
        const LevelPoint p = roadside(at, forward, right);
        Json o = object(id, id);
        o["position"] = vec(p.x, y, p.z);
        o["rotation"] = yaw(measure_.poseAt(at).heading);
        return o;
    }

    // A figure walking across the road between the two pavements and back; no "Human" tag,
    // so stops never count it. Waypoints is what the autopilot gives way to.
    void addWalkers() {
        const double kerb = road_.width / 2;
        for (size_t i = 0; i < layout_.walkers.size(); ++i) {
            const double at = layout_.walkers[i];
            const std::string id = "Walker" + std::to_string(i);
            for (const auto& [side, sign] : {std::pair{"L", -1.0}, std::pair{"R", 1.0}}) {
                Json pavement = placed(id + "Pavement" + side, at, 0, sign * (kerb + 1.5), 0.03);
                pavement["scale"] = vec(3, 1, 6);
                pavement["components"] = Json::array({mesh("plane", "Pavement")});
                add(pavement);
                add(placed(id + side, at, 0, sign * (kerb + 1.5), kFigureY));
            }
            Json walker = placed(id, at, 0, -(kerb + 1.5), kFigureY);
            walker["rotation"] = yaw(measure_.poseAt(at).heading + 90);
            walker["components"] =
                Json::array({{{"type", "CapsuleCollider"}, {"isTrigger", true}, {"radius", 0.3}, {"height", 1.8}},
                             {{"type", "Waypoints"},
                              {"waypoints", Json::array({"#" + id + "R", "#" + id + "L"})},
                              {"speed", 1.3},
                              {"minDist", 0.2},
                              {"go", true}}});
            add(walker);
            Json body = object(id + "Body", "Body");
            body["parent"] = "#" + id;
            body["position"] = vec(0, -0.3, 0);
            body["scale"] = vec(0.45, 0.6, 0.35);
            body["components"] = Json::array({coloured("capsule", Json::array({0.95, 0.6, 0.1, 1}))});
            add(body);
            Json head = object(id + "Head", "Head");
            head["parent"] = "#" + id;
            head["position"] = vec(0, 0.5, 0);
            head["scale"] = vec(0.32, 0.32, 0.32);
            head["components"] = Json::array({coloured("sphere", Json::array({0.95, 0.8, 0.65, 1}))});
            add(head);
        }
    }

    Json busList() const {
        Json buses = Json::array();
        for (size_t i = 0; i < kBusPrefabs.size(); ++i) buses.push_back("#Bus" + std::to_string(i));
        return buses;
    }

    // A driveway off the right kerb with a gate across it, hinged at its near post and
    // swinging inwards, away from the road, when the bus comes by.
    void addGates() {
        const double kerb = road_.width / 2;
        for (size_t i = 0; i < layout_.gates.size(); ++i) {
            const double at = layout_.gates[i];
            const std::string n = std::to_string(i);
            Json drive = placed("Driveway" + n, at, 0, kerb + kDriveway / 2, kRoadY);
            drive["scale"] = vec(kDriveway, 1, kGateWidth);
            drive["components"] = Json::array({mesh("plane", "Asphalt")});
            add(drive);
            for (const auto& [post, forward] : {std::pair{"A", -kGateWidth / 2}, std::pair{"B", kGateWidth / 2}}) {
                Json p = placed("GatePost" + n + post, at, forward, kerb + kGateIn, 1);
                p["scale"] = vec(0.3, 2, 0.3);
                p["components"] = Json::array({mesh("box", "Kerb"), {{"type", "BoxCollider"}}});
                add(p);
            }
            Json gate = placed("Gate" + n, at, -kGateWidth / 2, kerb + kGateIn, 0);
            const double h = measure_.poseAt(at).heading;
            const Json open = {
                {"name", "Open"},
                {"keys", Json::array({{{"time", 0}, {"rotation", yaw(h)}}, {{"time", 2}, {"rotation", yaw(h + 90)}}})}};
            gate["components"] = Json::array({{{"type", "Animation"}, {"clips", Json::array({open})}}});
            add(gate);
            Json leaf = object("GateLeaf" + n, "GateLeaf" + n);
            leaf["parent"] = "#Gate" + n;
            leaf["position"] = vec(0, 0.8, kGateWidth / 2);
            leaf["scale"] = vec(0.15, 1.2, kGateWidth - 0.3);
            leaf["components"] = Json::array({coloured("box", Json::array({0.75, 0.15, 0.1, 1}))});
            add(leaf);
            Json opener = object("GateOpener" + n, "GateOpener" + n);
            opener["components"] = Json::array({{{"type", "GateOpen"}, {"gate", "#Gate" + n}, {"truk", busList()}}});
            add(opener);
        }
    }

    // Two cars parked on the right verge, off until called. Marker bodies shuttle through the
    // volume on a looping clip, in the order that brings the first car, then the second, and
    // takes them away again: "v1"/"v2" crossing in, "v1off"/"v2off" crossing out.
    void addTraffic() {
        const double kerb = road_.width / 2;
        // Each marker's local z in a 20 s loop: -8 and 8 outside the volume, 0 inside.
        struct Marker {
            const char* tag;
            double x;
            std::vector<std::pair<double, double>> keys;
        };
        const Marker markers[] = {{"v1", -2, {{0, -8}, {1, -8}, {2, 0}, {18, 0}, {19, -8}, {20, -8}}},
                                  {"v1off", -1, {{0, 0}, {10, 0}, {11, 8}, {19, 8}, {20, 0}}},
                                  {"v2", 1, {{0, -8}, {6, -8}, {7, 0}, {18, 0}, {19, -8}, {20, -8}}},
                                  {"v2off", 2, {{0, 0}, {15, 0}, {16, 8}, {19, 8}, {20, 0}}}};
        for (size_t i = 0; i < layout_.traffic.size(); ++i) {
            const double at = layout_.traffic[i];
            const std::string id = "Traffic" + std::to_string(i);
            Json cars = Json::array();
            for (int c = 0; c < 2; ++c) {
                const LevelPoint p = roadside(at, c == 0 ? -kCarGap : kCarGap, kerb + kParkedOut);
                const std::string car = id + "Car" + std::to_string(c);
                add({{"id", car},
                     {"prefab", "TrafficCar"},
                     {"name", car},
                     {"active", false},
                     {"position", vec(p.x, 0, p.z)},
                     {"rotation", yaw(measure_.poseAt(at).heading)}});
                cars.push_back("#" + car);
            }
            Json volume = placed(id, at, 0, kerb + kTrafficOut, 1.5);
            volume["components"] = Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(6, 3, 6)}},
                                                {{"type", "MoveVehicles"}, {"vehicles", cars}}});
            add(volume);
            for (const Marker& m : markers) {
                Json keys = Json::array();
                for (const auto& [t, z] : m.keys) keys.push_back({{"time", t}, {"position", vec(m.x, 0, z)}});
                Json marker = object(id + "Marker" + m.tag, id + "Marker" + m.tag);
                marker["parent"] = "#" + id;
                marker["tag"] = m.tag;
                marker["position"] = vec(m.x, 0, m.keys.front().second);
                marker["components"] =
                    Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(0.5, 0.5, 0.5)}},
                                 {{"type", "Animation"},
                                  {"playAutomatically", "Shuttle"},
                                  {"clips", Json::array({{{"name", "Shuttle"}, {"loop", true}, {"keys", keys}}})}}});
                add(marker);
            }
        }
    }

    // A hillside on the right rising away from the road, a catch wall at its foot between it
    // and the kerb, and rocks held above it until the bus drives into the volume before it.
    void addStones() {
        const double kerb = road_.width / 2;
        constexpr double kTilt = 25;
        const double rise = kHillAcross * std::sin(kTilt * kRadians);
        const double run = kHillAcross * std::cos(kTilt * kRadians);
        for (size_t i = 0; i < layout_.stones.size(); ++i) {
            const double at = layout_.stones[i];
            const std::string n = std::to_string(i);
            const double h = measure_.poseAt(at).heading;
            // Its top face is the slope; the rest of its bulk sinks into the ground.
            constexpr double kBulk = 4;
            const double sink = kBulk / 2;
            Json hill = placed("Hill" + n, at, 0, kerb + kHillIn + run / 2 + sink * std::sin(kTilt * kRadians),
                               rise / 2 - sink * std::cos(kTilt * kRadians));
            // Rolled about the road's direction so the far edge stands high.
            hill["rotation"] = vec(0, h, kTilt);
            hill["components"] =
                Json::array({{{"type", "BoxCollider"}, {"size", vec(kHillAcross, kBulk, kHillAlong)}}});
            add(hill);
            Json face = object("HillFace" + n, "HillFace");
            face["parent"] = "#Hill" + n;
            face["scale"] = vec(kHillAcross, kBulk, kHillAlong);
            face["components"] = Json::array({coloured("box", Json::array({0.5, 0.45, 0.38, 1}))});
            add(face);
            Json wall = placed("CatchWall" + n, at, 0, kerb + kWallIn, 0.75);
            wall["scale"] = vec(0.6, 1.5, kHillAlong);
            wall["components"] = Json::array({mesh("box", "Kerb"), {{"type", "BoxCollider"}}});
            add(wall);
            Json rocks = Json::array();
            for (int k = 0; k < 4; ++k) {
                const double across = run * 0.8;
                const std::string rock = "Rock" + n + "_" + std::to_string(k);
                Json r = placed(rock, at, -9 + 6 * k, kerb + kHillIn + across, rise * 0.8 + 1.5);
                r["scale"] = vec(1.6, 1.6, 1.6);
                r["components"] = Json::array({coloured("sphere", Json::array({0.45, 0.42, 0.4, 1})),
                                               {{"type", "SphereCollider"}, {"radius", 0.5}},
                                               {{"type", "Rigidbody"}, {"mass", 400}, {"isKinematic", true}}});
                add(r);
                rocks.push_back("#" + rock);
            }
            const RoadPose before = measure_.poseAt(std::max(0.0, at - kRockfallWarning));
            Json trigger = object("Rockfall" + n, "Rockfall" + n);
            trigger["position"] = vec(before.at.x, 2, before.at.z);
            trigger["rotation"] = yaw(before.heading);
            trigger["components"] =
                Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(road_.width, 4, 2)}},
                             {{"type", "fallingStones"}, {"stones", rocks}}});
            add(trigger);
        }
    }

    const LevelLayout& layout_;
    const LevelRoad& road_;
    const RoadMeasure measure_;
    Json objects_ = Json::array();
};

}  // namespace

nlohmann::json buildLevelScene(const LevelLayout& layout) { return Builder(layout).build(); }

}  // namespace nextstop
