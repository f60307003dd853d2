/*
 * Turns places along a road into scene objects in JSON. A place starts as the curve's pose at a
 * distance; ahead() moves it along and across the heading, and vec() rounds it to thousandths for
 * the document.
 */
#include "content/LevelPart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nextstop::levelparts {

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kMinGround = 600;
constexpr double kGroundMargin = 80;
}  // namespace

// Adding 0.0 turns a negative zero into a plain one: -0.0004 rounds to -0, which would otherwise
// be written with its sign.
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

Json lampLight(const LampLight& lamp) {
    Json light = {{"type", "Light"},
                  {"kind", lamp.spotAngle > 0 ? "spot" : "point"},
                  {"color", Json::array({r3(lamp.color.r), r3(lamp.color.g), r3(lamp.color.b), 1})},
                  {"intensity", r3(lamp.intensity)},
                  {"range", r3(lamp.range)}};
    // Uses the same test as the kind above, so a point light carries no angle.
    if (lamp.spotAngle > 0) light["spotAngle"] = r3(lamp.spotAngle);
    return light;
}

LevelPoint ahead(LevelPoint p, double heading, double forward, double right) {
    // Heading 0 looks along +z and 90 along +x. Heading 90 with forward 10 and right 2 adds 10 to
    // x and takes 2 from z.
    const double s = std::sin(heading * kRadians), c = std::cos(heading * kRadians);
    return {p.x + s * forward + c * right, p.z + c * forward - s * right};
}

Ground groundFor(const LevelLayout& layout) {
    double minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    auto take = [&](const LevelRoad& road) {
        for (const LevelPoint& p : road.points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
    };
    take(layout.road);
    for (const LevelStreet& s : layout.streets) take(s.road);
    // An extent of 500 m becomes 660 with both margins, while 300 would make 460 and is raised to
    // 600. Only the roads' points are measured, so the margin must also cover their half width.
    return {{(minX + maxX) / 2, (minZ + maxZ) / 2}, std::max(kMinGround, maxX - minX + 2 * kGroundMargin),
            std::max(kMinGround, maxZ - minZ + 2 * kGroundMargin)};
}

RoadPose LevelPart::onLane(double distance) const {
    RoadPose pose = curve_.poseAt(distance);
    // The heading and height stay those of the centre line; only the position moves.
    pose.at = ahead(pose.at, pose.heading, 0, width() / 4);
    return pose;
}

LevelPoint LevelPart::roadside(double at, double forward, double right) const {
    const RoadPose pose = curve_.poseAt(at);
    return ahead(pose.at, pose.heading, forward, right);
}

Json LevelPart::placed(const std::string& id, double at, double forward, double right, double y) const {
    const RoadPose pose = curve_.poseAt(at);
    const LevelPoint p = ahead(pose.at, pose.heading, forward, right);
    Json o = object(id, id);
    // y counts from the road's surface at `at`, even for a point moved well away from there.
    o["position"] = vec(p.x, y + pose.height, p.z);
    o["rotation"] = yaw(pose.heading);
    return o;
}

Json LevelPart::cameraSky(Json camera) const {
    const TimeOfDayLook& l = look();
    camera["backgroundColor"] = Json::array({r3(l.sky.r), r3(l.sky.g), r3(l.sky.b), 1});
    camera["fogStart"] = r3(l.fogStart);
    camera["fogEnd"] = r3(l.fogEnd);
    return camera;
}

Json LevelPart::busList() {
    Json buses = Json::array();
    for (size_t i = 0; i < kBusCount; ++i) buses.push_back("#Bus" + std::to_string(i));
    return buses;
}

}  // namespace nextstop::levelparts
