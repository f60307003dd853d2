#include "content/StopPart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace nextstop::levelparts {

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;
const char* const kFigureLooks[4][2] = {{"FigureRed", "0.85, 0.2, 0.2"},
                                        {"FigureBlue", "0.2, 0.5, 0.85"},
                                        {"FigureGreen", "0.25, 0.65, 0.3"},
                                        {"FigurePurple", "0.6, 0.35, 0.7"}};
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
        const RoadPose pose = onLane(places[i]);
        add({{"id", id},
             {"prefab", "BusStop"},
             {"name", id},
             {"position", vec(pose.at.x, kBusOriginY + pose.height, pose.at.z)},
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

// A place `right` metres right of the lane and `forward` along it from a lane pose.
Json StopPart::beside(const RoadPose& pose, double right, double forward, double y) {
    const LevelPoint p = ahead(pose.at, pose.heading, forward, right);
    return vec(p.x, y, p.z);
}

}  // namespace nextstop::levelparts
