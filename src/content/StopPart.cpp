#include "content/StopPart.h"

#include "content/FigureDress.h"
#include "content/FinishPart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace nextstop::levelparts {

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kGuideHeight = 1.0;    // over every bus's sill (0.74 m), under its windows
constexpr double kWallThickness = 0.3;
constexpr double kMouthPast = 0.5;      // a funnel's mouth reaches this far past the lane's edges
constexpr double kPostEvery = 1.6;      // far closer than any bus is long; a figure walks between
constexpr double kPostWidth = 0.25;
constexpr double kIslandHeight = 0.15;
constexpr int kFloorSteps = 6;          // pieces of a bay's asphalt along each funnel
constexpr double kRouteEvery = 2.5;     // m between the route's points through a bay
constexpr double kBayKnee = 10;         // m before a bay's channel its funnel eases off
constexpr double kBayKneeIn = 0.8;      // m short of the channel's line it is there
// Named by the colour each wears, in the order of the looks and of the bus's seats.
const char* const kFigures[4] = {"FigureRed", "FigureBlue", "FigureGreen", "FigurePurple"};
}  // namespace

void StopPart::build() {
    addStops();
}

// The stops, then the terminus as one more stop whose figures step out of the door and walk
// off through the alighting volume to the drop-off point: delivery ends the level.
void StopPart::addStops() {
    if (layout_.stops.empty() && !layout_.hasDestination) return;
    Json markers = Json::array(), spawns = Json::array();
    std::vector<double> places = layout_.stops;
    if (layout_.hasDestination) places.push_back(layout_.destination);
    for (size_t i = 0; i < places.size(); ++i) {
        const bool terminus = layout_.hasDestination && i + 1 == places.size();
        const std::string id = terminus ? "Terminus" : "Stop" + std::to_string(i);
        const StopKind kind = terminus || i >= layout_.stopKinds.size() ? StopKind::Kerb : layout_.stopKinds[i];
        const RoadPose pose = stopPose(places[i], kind);
        // Tilted with the road, so the shelter's platform and the paint lie on it.
        const double pitch = -std::atan(curve_.gradeAt(places[i])) / kRadians;
        add({{"id", id},
             {"prefab", "BusStop"},
             {"name", id},
             {"position", vec(pose.at.x, kBusOriginY + pose.height, pose.at.z)},
             {"rotation", vec(pitch, pose.heading, 0)}});
        addGuides(id, places[i], kind);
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
                          {"gameComplete", FinishPart::deliveryShows(layout_)},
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
    for (size_t k = 0; k < std::size(kFigures); ++k) {
        Json overrides = figureDress(k);
        overrides[""] = {{"components", {{"WalkRound", walkRound}}}};
        add({{"id", kFigures[k]},
             {"prefab", "Passenger"},
             {"name", kFigures[k]},
             {"parent", "#FigureTemplates"},
             {"overrides", std::move(overrides)}});
        characters.push_back(std::string("#") + kFigures[k]);
    }
    Json cam = object("StopCam", "StopCam");
    cam["components"] =
        Json::array({cameraSky({{"type", "Camera"}, {"depth", 2}, {"enabled", false}, {"fieldOfView", 60}, {"farClip", 900}}),
                     {{"type", "ChaseCamera"}, {"distance", -15}, {"height", 4}, {"lookHeight", 0.5}}});
    add(cam);
    Json trucks = Json::array();
    for (size_t i = 0; i < kBusCount; ++i) trucks.push_back("#Bus" + std::to_string(i));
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

// The marker's place: on the lane, or on the bay's centre line off to its right.
RoadPose StopPart::stopPose(double at, StopKind kind) const {
    RoadPose pose = onLane(at);
    if (kind == StopKind::Bay) pose.at = ahead(pose.at, pose.heading, 0, bayShift(width()));
    return pose;
}

double StopPart::fromStop(double distance, double at) const {
    double u = distance - at;
    if (curve_.closed()) {
        const double length = curve_.length();
        u = std::remainder(u, length);
    }
    return u;
}

// The guides' lines are their faces towards the bus. Across the funnels' mouths they reach
// half a metre past the centre line and the kerb, so a bus anywhere on its lane meets a
// slope, never a guide's blunt end.
void StopPart::addGuides(const std::string& id, double at, StopKind kind) {
    const StopShape shape = stopShape(kind);
    const double lane = width() / 4, mouth = lane + kMouthPast;
    const double shift = kind == StopKind::Bay ? bayShift(width()) : 0;
    const double half = kStopChannel / 2;
    const double in = -kStopChannelBefore, out = kStopChannelAfter;
    std::vector<GuidePoint> left = {{-shape.before(), -mouth}, {in, shift - half}, {out, shift - half}, {shape.after(), -mouth}};
    std::vector<GuidePoint> right = {{-shape.before(), mouth}, {in, shift + half}, {out, shift + half}, {shape.after(), mouth}};
    if (kind == StopKind::Bay) {
        // The bay's funnel turns the bus across a whole lane: it ends gently, and wide of the
        // bay's kerb, so the bus comes into the channel square instead of wedged across it.
        left.insert(left.begin() + 1, {in - kBayKnee, shift - half - kBayKneeIn});
        right.insert(right.begin() + 1, {in - kBayKnee, shift + half});
    }
    for (size_t k = 0; k + 1 < left.size(); ++k) addWall(id + "GuideL" + std::to_string(k), at, left[k], left[k + 1], -1);
    // Posts along the platform's edge where the figures board, walls where the bus is led.
    for (size_t k = 0; k + 1 < right.size(); ++k) {
        if (right[k].along == in) continue;
        addWall(id + "GuideR" + std::to_string(k), at, right[k], right[k + 1], 1);
    }
    addPosts(id, at, shift + half);
    addIsland(id + "Island", at, -lane, shift - half);
    if (kind == StopKind::Bay) addBayFloor(id, at, shape, shift);
}

LevelPoint StopPart::guideAt(double at, GuidePoint p) const {
    const RoadPose pose = onLane(at + p.along);
    return ahead(pose.at, pose.heading, 0, p.across);
}

// A solid guide from a to b, on `side` of the bus (-1 left), taller than any bus's sill.
void StopPart::addWall(const std::string& id, double at, GuidePoint a, GuidePoint b, int side) {
    a.across += side * kWallThickness / 2;
    b.across += side * kWallThickness / 2;
    const LevelPoint from = guideAt(at, a), to = guideAt(at, b);
    const double low = curve_.poseAt(at + a.along).height, high = curve_.poseAt(at + b.along).height;
    const double run = std::hypot(to.x - from.x, to.z - from.z);
    Json wall = object(id, "StopGuide");
    wall["position"] = vec((from.x + to.x) / 2, kRoadY + (low + high) / 2 + kGuideHeight / 2, (from.z + to.z) / 2);
    wall["rotation"] = vec(-std::atan2(high - low, run) / kRadians, std::atan2(to.x - from.x, to.z - from.z) / kRadians, 0);
    // Overlapping the next at each joint, so a bus sliding along meets no edge.
    wall["scale"] = vec(kWallThickness, kGuideHeight, std::hypot(run, high - low) + kWallThickness);
    wall["components"] = Json::array({mesh("box", "Concrete"), {{"type", "BoxCollider"}}});
    add(wall);
    Json cap = object(id + "Cap", "StopGuideCap");
    cap["parent"] = "#" + id;
    cap["position"] = vec(0, 0.5, 0);
    cap["scale"] = vec(1.1, 0.1, 1);
    cap["components"] = Json::array({mesh("box", "BusYellow")});
    add(cap);
}

void StopPart::addPosts(const std::string& id, double at, double across) {
    const int count = static_cast<int>(std::floor((kStopChannelBefore + kStopChannelAfter) / kPostEvery)) + 1;
    for (int k = 0; k < count; ++k) {
        const double along = -kStopChannelBefore + k * kPostEvery;
        const LevelPoint p = guideAt(at, {along, across + kPostWidth / 2});
        Json post = object(id + "Post" + std::to_string(k), "StopPost");
        post["position"] = vec(p.x, kRoadY + curve_.poseAt(at + along).height + kGuideHeight / 2, p.z);
        post["rotation"] = yaw(onLane(at + along).heading);
        post["scale"] = vec(kPostWidth, kGuideHeight / 2, kPostWidth);
        // The box is the cylinder's height, which is twice its scale.
        post["components"] =
            Json::array({mesh("cylinder", "BusYellow"), {{"type", "BoxCollider"}, {"size", vec(1, 2, 1)}}});
        add(post);
    }
}

// The raised strip behind the left guide along the channel: from the centre line across to
// the guide, so a bay's bypass reads as closed.
void StopPart::addIsland(const std::string& id, double at, double from, double to) {
    const double inner = to - kWallThickness;
    if (inner - from < 0.2) return;
    const double along = (kStopChannelAfter - kStopChannelBefore) / 2;
    const LevelPoint p = guideAt(at, {along, (from + inner) / 2});
    const RoadPose pose = onLane(at + along);
    Json island = object(id, "StopIsland");
    island["position"] = vec(p.x, kRoadY + pose.height + kIslandHeight / 2, p.z);
    island["rotation"] = vec(-std::atan(curve_.gradeAt(at + along)) / kRadians, pose.heading, 0);
    island["scale"] = vec(inner - from, kIslandHeight, kStopChannelBefore + kStopChannelAfter);
    island["components"] = Json::array({mesh("box", "Kerb")});
    add(island);
}

// Asphalt off the road's edge where the bay cuts into the roadside: the channel, and steps
// along each funnel out to its guide. Bays stand only on level ground, so the ground holds it.
void StopPart::addBayFloor(const std::string& id, double at, const StopShape& shape, double shift) {
    const double edge = width() / 4, half = kStopChannel / 2;
    int k = 0;
    auto piece = [&](double from, double to, double out) {
        if (out <= edge) return;
        const double along = (from + to) / 2;
        const LevelPoint p = guideAt(at, {along, (edge + out) / 2});
        Json floor = object(id + "Bay" + std::to_string(k++), "BayFloor");
        floor["position"] = vec(p.x, kRoadY, p.z);
        floor["rotation"] = yaw(onLane(at + along).heading);
        floor["scale"] = vec(out - edge, 1, to - from);
        floor["components"] = Json::array({mesh("plane", "Asphalt")});
        add(floor);
    };
    const double mouth = edge + kMouthPast, wide = shift + half + kWallThickness;
    piece(-kStopChannelBefore, kStopChannelAfter, wide);
    for (int s = 0; s < kFloorSteps; ++s) {
        const double f = static_cast<double>(s + 1) / kFloorSteps;
        const double stepIn = shape.funnelIn / kFloorSteps, stepOut = shape.funnelOut / kFloorSteps;
        piece(-shape.before() + s * stepIn, -shape.before() + (s + 1) * stepIn, mouth + (wide - mouth) * f);
        piece(shape.after() - (s + 1) * stepOut, shape.after() - s * stepOut, mouth + (wide - mouth) * f);
    }
}

double StopPart::routeShift(double distance) const {
    for (size_t i = 0; i < layout_.stops.size() && i < layout_.stopKinds.size(); ++i) {
        if (layout_.stopKinds[i] != StopKind::Bay) continue;
        const StopShape shape = stopShape(StopKind::Bay);
        const double u = fromStop(distance, layout_.stops[i]);
        if (u <= -shape.before() || u >= shape.after()) continue;
        // Eased in and out, so the bus turns in as it would on its own.
        auto ease = [](double t) { return t * t * (3 - 2 * t); };
        const double shift = bayShift(width());
        if (u < -kStopChannelBefore) return shift * ease((u + shape.before()) / shape.funnelIn);
        if (u > kStopChannelAfter) return shift * ease((shape.after() - u) / shape.funnelOut);
        return shift;
    }
    return 0;
}

std::vector<double> StopPart::routeDistances() const {
    std::vector<double> out;
    const double length = curve_.length();
    for (size_t i = 0; i < layout_.stops.size() && i < layout_.stopKinds.size(); ++i) {
        if (layout_.stopKinds[i] != StopKind::Bay) continue;
        const StopShape shape = stopShape(StopKind::Bay);
        for (double u = -shape.before(); u <= shape.after(); u += kRouteEvery) {
            double d = layout_.stops[i] + u;
            if (curve_.closed()) d = std::fmod(d + length, length);
            if (d > 0 && d < length) out.push_back(d);
        }
    }
    return out;
}

// A place `right` metres right of the lane and `forward` along it from a lane pose.
Json StopPart::beside(const RoadPose& pose, double right, double forward, double y) {
    const LevelPoint p = ahead(pose.at, pose.heading, forward, right);
    return vec(p.x, y, p.z);
}

}  // namespace nextstop::levelparts
