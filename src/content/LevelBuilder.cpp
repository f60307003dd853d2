#include "content/LevelBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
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
constexpr std::array<const char*, 3> kBusMaterials = {"BusYellow", "BusRed", "BusBlue"};
const Json kSky = {0.55, 0.72, 0.92, 1};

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

// Keeps the roadside's things apart: off the road and its kerbs, out of the fail zones, on
// the ground, and clear of each other. Footprints are circles, which errs on the safe side.
class Plot {
public:
    Plot(const LevelLayout& layout, Ground ground) : layout_(layout), ground_(ground) {}

    bool claim(LevelPoint p, double radius) {
        constexpr double kClearance = 1;
        if (layout_.road.distanceTo(p) < layout_.road.width / 2 + radius + kClearance) return false;
        if (std::abs(p.x - ground_.center.x) + radius > ground_.width / 2 ||
            std::abs(p.z - ground_.center.z) + radius > ground_.depth / 2)
            return false;
        for (const LevelFailZone& zone : layout_.failZones)
            if (std::abs(p.x - zone.center.x) < zone.width / 2 + radius &&
                std::abs(p.z - zone.center.z) < zone.depth / 2 + radius)
                return false;
        for (const auto& [q, r] : taken_)
            if (std::hypot(p.x - q.x, p.z - q.z) < r + radius) return false;
        taken_.push_back({p, radius});
        return true;
    }

private:
    const LevelLayout& layout_;
    Ground ground_;
    std::vector<std::pair<LevelPoint, double>> taken_;
};

class Builder {
public:
    explicit Builder(const LevelLayout& layout) : layout_(layout), road_(layout.road) {}

    Json build() {
        if (layout_.music) add({{"id", "Music"}, {"prefab", "MusicPlayer"}});
        addGroundAndSun();
        addRoad();
        addScenery();
        addBuses();
        addCameras();
        addFailZones();
        addCheckpoints();
        addHud();
        return {{"objects", std::move(objects_)}};
    }

private:
    void add(Json o) { objects_.push_back(std::move(o)); }

    void addGroundAndSun() {
        Json sun = object("Sun", "Sun");
        sun["rotation"] = vec(50, -35, 0);
        sun["components"] = {{{"type", "Light"}, {"color", {1, 0.97, 0.9, 1}}, {"intensity", 1.0},
                              {"ambientColor", {0.42, 0.45, 0.52, 1}}}};
        add(sun);
        const Ground g = groundFor(layout_);
        Json ground = object("Ground", "Ground");
        ground["position"] = vec(g.center.x, -0.5, g.center.z);
        ground["components"] = {{{"type", "BoxCollider"}, {"size", vec(g.width, 1, g.depth)}}};
        add(ground);
        Json grass = object("Grass", "Grass");
        grass["parent"] = "#Ground";
        grass["position"] = vec(0, 0.5, 0);
        grass["scale"] = vec(g.width, 1, g.depth);
        grass["components"] = {mesh("plane", "Grass")};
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
            strip["components"] = {mesh("road", "Asphalt")};
            add(strip);
            // Kerbs in the strip's own unit space: along its whole length, at its edges.
            for (const auto& [side, x] : {std::pair{"L", -0.52}, std::pair{"R", 0.52}}) {
                Json kerb = object(id + "Kerb" + side, "Kerb");
                kerb["parent"] = "#" + id;
                kerb["position"] = vec(x, 0.05, 0);
                kerb["scale"] = vec(0.04, 0.1, 1);
                kerb["components"] = {mesh("box", "Kerb")};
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
            corner["components"] = {mesh("plane", "Asphalt")};
            add(corner);
        }
    }

    void addScenery() {
        const LevelScenery& scenery = layout_.scenery;
        if (!scenery.houses && !scenery.trees) return;
        Dice dice(scenery.seed);
        Plot plot(layout_, groundFor(layout_));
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
                        const Json color = {r3(dice.between(0.8, 1)), r3(dice.between(0.75, 1)),
                                            r3(dice.between(0.7, 0.95)), 1};
                        const LevelPoint p = ahead(road_.segmentStart(s), heading, along + shift, side * 25);
                        if (skip || !plot.claim(p, std::hypot(w, d) / 2)) continue;
                        ++k;
                        Json house = object("House" + std::to_string(k), "House");
                        house["position"] = vec(p.x, h / 2, p.z);
                        house["rotation"] = yaw(heading);
                        house["scale"] = vec(w, h, d);
                        house["components"] = {coloured("box", color)};
                        house["components"][0]["material"] = "Wall";
                        add(house);
                        Json roof = object("HouseRoof" + std::to_string(k), "Roof");
                        roof["position"] = vec(p.x, h + 0.4, p.z);
                        roof["rotation"] = yaw(heading);
                        roof["scale"] = vec(w + 0.6, 0.8, d + 0.6);
                        roof["components"] = {mesh("box", "Roof")};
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
                        trunk["components"] = {coloured("cylinder", {0.4, 0.27, 0.15, 1})};
                        add(trunk);
                        Json crown = object("Crown" + std::to_string(k), "Crown");
                        crown["parent"] = "#" + trunkId;
                        crown["position"] = vec(0, 2.2, 0);
                        crown["scale"] = vec(8, 2.6, 8);
                        crown["components"] = {coloured("sphere", {0.2, r3(0.5 + green), 0.2, 1})};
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
        RoadPose pose = road_.poseAt(distance);
        pose.at = ahead(pose.at, pose.heading, 0, road_.width / 4);
        return pose;
    }

    void addBuses() {
        const RoadPose start = startPose();
        for (size_t i = 0; i < kBusMaterials.size(); ++i) {
            const std::string n = std::to_string(i);
            Json point = object("Start" + n, "Start" + n);
            point["position"] = vec(start.at.x, kBusY, start.at.z);
            point["rotation"] = yaw(start.heading);
            add(point);
            add({{"id", "Bus" + n},
                 {"prefab", "Bus"},
                 {"name", "Bus" + n},
                 {"position", vec(start.at.x, kBusY, start.at.z)},
                 {"rotation", yaw(start.heading)},
                 {"overrides",
                  {{"", {{"components", {{"CarLights", {{"mySpwanTransform", "#Start" + n}}},
                                         {"Rewind", {{"rewindButton", "#HUD/RewindButton"}}}}}}},
                   {"body", {{"components", {{"MeshRenderer", {{"material", kBusMaterials[i]}}}}}}}}}});
        }
    }

    void addCameras() {
        const RoadPose start = startPose();
        Json rig = object("CameraRig", "CameraRig");
        rig["components"] = {{{"type", "CameraController"}, {"cameras", {"#ChaseCam", "#HighCam", "#NearCam"}}}};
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
            camera["components"] = {{{"type", "Camera"}, {"depth", 1}, {"fieldOfView", v.fieldOfView}, {"farClip", 900},
                                     {"backgroundColor", kSky}, {"fogStart", 150}, {"fogEnd", 600}},
                                    chase};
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
                pond["components"] = {coloured("plane", {0.25, 0.45, 0.7, 1})};
                add(pond);
            }
            Json fail = object("FailZone" + n, "FailZone" + n);
            fail["position"] = vec(zone.center.x, 1, zone.center.z);
            fail["components"] = {
                {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(zone.width, 4, zone.depth)}},
                {{"type", "levelFail"},
                 {"respawnPannel", "#HUD/RespawnPanel"},
                 {"levelFailPainel", "#HUD/FailPanel"},
                 {"fillImage", "#HUD/FillBar"}}};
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
            const RoadPose gate = road_.poseAt(at);
            Json volume = object("Checkpoint" + n, "Checkpoint" + n);
            volume["position"] = vec(gate.at.x, 2, gate.at.z);
            volume["rotation"] = yaw(gate.heading);
            volume["components"] = {
                {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(road_.width, 4, 2)}},
                {{"type", "Respawn"}, {"totalSpawnPoints", "#CheckpointPoint" + n}}};
            add(volume);
        }
    }

    void addHud() {
        Json trucks = Json::array(), rewind = Json::array();
        for (size_t i = 0; i < kBusMaterials.size(); ++i) {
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
                    {{"onClick", {{{"target", "#CameraRig"}, {"component", "CameraController"}, {"method", "Change"}}}}}}}}}},
               {"RewindButton", {{"components", {{"Button", {{"onClick", rewind}}}}}}}}}});
        Json countdown = object("Countdown", "Countdown");
        countdown["components"] = {{{"type", "TimeHandler"},
                                    {"mints", layout_.minutes},
                                    {"secnds", layout_.seconds},
                                    {"timerTxt", "#HUD/TimerText"},
                                    {"LevelFail", "#HUD/FailPanel"}}};
        add(countdown);
    }

    const LevelLayout& layout_;
    const LevelRoad& road_;
    Json objects_ = Json::array();
};

}  // namespace

nlohmann::json buildLevelScene(const LevelLayout& layout) { return Builder(layout).build(); }

}  // namespace nextstop
