/*
 * Expands a level layout into one JSON document of scene objects. buildLevelScene makes the road
 * curve and an empty array, which Builder and the part classes it runs share and fill in turn.
 * Objects are tied together by "#id" text, with numbers taken from list positions, so an id made
 * in one method has to match the references written in others. Places come from distances along
 * the curve: onLane gives the pose for starts, respawns and the route, poseAt the one for volumes
 * across the road.
 */
#include "content/LevelBuilder.h"

#include "content/AmbiencePart.h"
#include "content/EdgePart.h"
#include "content/EventPart.h"
#include "content/FinishPart.h"
#include "content/HudPart.h"
#include "content/LevelPart.h"
#include "content/RoadPart.h"
#include "content/RoadsidePart.h"
#include "content/StopPart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

namespace nextstop {

namespace {

using namespace levelparts;

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kRespawnBack = 10;  // a respawn point stands this far before its checkpoint
// Indexed by bus number, so Bus1 is a "BusMidi". A larger kBusCount without more names here would
// leave null entries at the end.
constexpr std::array<const char*, kBusCount> kBusPrefabs = {"Bus", "BusMidi", "BusLong"};

// Is itself a LevelPart, so it places its own objects with the same helpers as the parts it runs.
class Builder : public LevelPart {
public:
    Builder(const LevelLayout& layout, const RoadCurve& curve, Json& objects, std::string route)
        : LevelPart(layout, curve, objects), route_(std::move(route)) {}

    // Meant to run once for each Builder: the steps add to the shared array, and a second run
    // would add the same ids again.
    Json build() {
        if (layout_.music) add({{"id", "Music"}, {"prefab", "MusicPlayer"}});
        AmbiencePart(layout_, curve_, objects_).build();
        addGroundAndSun();
        RoadPart(layout_, curve_, objects_).build();
        RoadsidePart(layout_, curve_, objects_).build();
        EdgePart(layout_, curve_, objects_).build();
        addBuses();
        addCameras();
        addFailZones();
        addCheckpoints();
        addRoute();
        StopPart(layout_, curve_, objects_).build();
        FinishPart(layout_, curve_, objects_).build();
        addArrows();
        addZones();
        EventPart(layout_, curve_, objects_).build();
        addHud();
        return {{"objects", objects_}};
    }

private:
    void addGroundAndSun() {
        const TimeOfDayLook& l = look();
        auto colour = [](Color c) { return Json::array({r3(c.r), r3(c.g), r3(c.b), r3(c.a)}); };
        Json sun = object("Sun", "Sun");
        sun["rotation"] = vec(l.sunRotation.x, l.sunRotation.y, l.sunRotation.z);
        // Json::array keeps this a list holding one component. With bare braces the library turns
        // a list of pairs that begin with strings into an object, so lists are spelled out
        // throughout.
        sun["components"] = Json::array({{{"type", "Light"},
                                          {"color", colour(l.sunColor)},
                                          {"intensity", r3(l.sunIntensity)},
                                          {"ambientColor", colour(l.ambientColor)}}});
        add(sun);
        const Ground g = groundFor(layout_);
        Json ground = object("Ground", "Ground");
        // The box is 1 thick and centred at -0.5, which puts its top face at height 0.
        ground["position"] = vec(g.center.x, -0.5, g.center.z);
        ground["components"] = Json::array({{{"type", "BoxCollider"}, {"size", vec(g.width, 1, g.depth)}}});
        add(ground);
        Json grass = object("Grass", "Grass");
        grass["parent"] = "#Ground";
        // Relative to the ground object: 0.5 above its centre at -0.5 is height 0, level with the
        // top of the collider.
        grass["position"] = vec(0, 0.5, 0);
        grass["scale"] = vec(g.width, 1, g.depth);
        grass["components"] = Json::array({mesh("plane", "Grass")});
        add(grass);
    }

    // Where the buses start: on the right-hand lane at the layout's place, facing along.
    RoadPose startPose() const {
        // A start off the road is taken from the layout as it stands, without asking the curve.
        if (!layout_.start.onRoad) return {layout_.start.point, layout_.start.heading};
        return onLane(layout_.start.distance);
    }
    void addBuses() {
        const RoadPose start = startPose();
        // All buses get the same start pose and differ in number and prefab; which of them is
        // driven is not settled here.
        for (size_t i = 0; i < kBusCount; ++i) {
            const std::string n = std::to_string(i);
            Json point = object("Start" + n, "Start" + n);
            point["position"] = vec(start.at.x, kBusY + start.height, start.at.z);
            point["rotation"] = yaw(start.heading);
            add(point);
            // The overrides tie this copy to objects outside it. The HUD is added only later in
            // build, so references can be resolved only once the whole document's objects exist.
            add({{"id", "Bus" + n},
                 {"prefab", kBusPrefabs[i]},
                 {"name", "Bus" + n},
                 {"position", vec(start.at.x, kBusY + start.height, start.at.z)},
                 {"rotation", yaw(start.heading)},
                 {"overrides",
                  {{"", {{"components", {{"CarLights", {{"mySpwanTransform", "#Start" + n}}},
                                         {"Rewind", {{"rewindButton", "#HUD/RewindButton"}}},
                                         {"RouteSign", {{"route", route_}}}}}}}}}});
            if (look().lampsLit)
                for (const char* lamp : {"HeadL", "HeadR"}) {
                    // Tilted a little down, so the beam lies on the road ahead.
                    Json beam = object("Bus" + n + lamp + "Beam", "Headlight");
                    // The lamp belongs to the placed prefab, so the path goes through the copy's
                    // id: "#Bus0/HeadL" is looked up as Bus0 first, then HeadL among that copy's
                    // own ids.
                    beam["parent"] = "#Bus" + n + "/" + lamp;
                    beam["rotation"] = vec(6, 0, 0);
                    beam["components"] = Json::array({lampLight(kHeadlight)});
                    add(beam);
                }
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
        // The numbers place the camera at the start and set its field of view; the Json goes to
        // its ChaseCamera. The two are separate settings: ChaseCam is placed at height 8 but its
        // ChaseCamera is given height 6.
        const View views[] = {
            {"ChaseCam", 16, 8, 60, {{"distance", 16}, {"height", 6}}},
            {"HighCam", 40, 30, 55, {{"distance", 30}, {"height", 22}, {"followRate", 2}}},
            {"NearCam", 8, 4, 65, {{"distance", 9}, {"height", 3.2}, {"lookHeight", 1.8}, {"followRate", 6}}},
        };
        for (const View& v : views) {
            // A negative distance ahead is behind: NearCam stands 8 back from the start pose,
            // looking along the bus's heading.
            const LevelPoint p = ahead(start.at, start.heading, -v.back, 0);
            Json camera = object(v.id, v.id);
            // Only the first view starts active. The test compares addresses, so the loop has to
            // go by reference; with a copy no address would match and every camera would start
            // inactive.
            if (&v != &views[0]) camera["active"] = false;
            camera["position"] = vec(p.x, v.height, p.z);
            camera["rotation"] = yaw(start.heading);
            Json chase = v.chase;
            chase["type"] = "ChaseCamera";
            camera["components"] = Json::array(
                {cameraSky({{"type", "Camera"}, {"depth", 1}, {"fieldOfView", v.fieldOfView}, {"farClip", 900}}), chase});
            add(camera);
        }
    }

    void addFailZones() {
        // Walkers and the HUD's respawn steps reach the respawn offer through a fail volume: a
        // level without a fail zone still has one, with no volume for a bus to drive into.
        if (layout_.failZones.empty()) {
            Json fail = object("FailOffer", "FailOffer");
            fail["components"] = Json::array({failOffer()});
            add(fail);
        }
        for (size_t i = 0; i < layout_.failZones.size(); ++i) {
            const LevelFailZone& zone = layout_.failZones[i];
            const std::string n = std::to_string(i);
            if (zone.water) {
                Json pond = object("Pond" + n, "Pond" + n);
                // The pond is only a surface, raised slightly so that it does not share the
                // grass's plane at height 0. The trigger added below does the failing, with or
                // without water.
                pond["position"] = vec(zone.center.x, 0.03, zone.center.z);
                pond["scale"] = vec(zone.width, 1, zone.depth);
                pond["components"] = Json::array({mesh("plane", "Water")});
                add(pond);
            }
            Json fail = object("FailZone" + n, "FailZone" + n);
            // Centred at 1 and 4 high, the trigger reaches from 1 below the ground to 3 above it.
            fail["position"] = vec(zone.center.x, 1, zone.center.z);
            fail["components"] =
                Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(zone.width, 4, zone.depth)}},
                             failOffer()});
            add(fail);
        }
    }

    // Shared by the fail zones and the volume-less FailOffer, so both lead to the same panels.
    static Json failOffer() {
        return {{"type", "levelFail"},
                {"respawnPannel", "#HUD/RespawnPanel"},
                {"levelFailPainel", "#HUD/FailPanel"},
                {"fillImage", "#HUD/FillBar"}};
    }

    void addCheckpoints() {
        for (size_t i = 0; i < layout_.checkpoints.size(); ++i) {
            const double at = layout_.checkpoints[i];
            const std::string n = std::to_string(i);
            double back = at - kRespawnBack;
            // A checkpoint nearer the road's beginning than the step back wraps round on a closed
            // road and stops at 0 on an open one. For a checkpoint at 4, back is -6: on a closed
            // road of 1000 that becomes 994.
            if (back < 0) back = curve_.closed() ? back + curve_.length() : 0;
            const RoadPose respawn = onLane(back);
            Json point = object("CheckpointPoint" + n, "CheckpointPoint" + n);
            point["position"] = vec(respawn.at.x, kBusY + respawn.height, respawn.at.z);
            point["rotation"] = yaw(respawn.heading);
            add(point);
            // The volume stands at the checkpoint itself, centred on the road and as wide as it,
            // unlike the respawn point on the lane. At 4 high and 2 up, its underside meets the
            // road.
            const RoadPose gate = curve_.poseAt(at);
            Json volume = object("Checkpoint" + n, "Checkpoint" + n);
            volume["position"] = vec(gate.at.x, 2 + gate.height, gate.at.z);
            volume["rotation"] = yaw(gate.heading);
            volume["components"] =
                Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(width(), 4, 2)}},
                             {{"type", "Respawn"}, {"totalSpawnPoints", "#CheckpointPoint" + n}}});
            add(volume);
        }
    }

    void addHud() {
        // The rewind button gets a call for each bus, because the document is written without
        // knowing which one will be driven.
        Json trucks = Json::array(), rewind = Json::array();
        for (size_t i = 0; i < kBusCount; ++i) {
            const std::string bus = "#Bus" + std::to_string(i);
            trucks.push_back(bus);
            rewind.push_back({{"target", bus}, {"component", "Rewind"}, {"method", "RewindNow"}});
        }
        Json hud = {{"id", "HUD"},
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
               {"Map", mapCaption()},
               {"IndicatorLeft", {{"components", {{"Button", {{"onClick", signal("LeftSignal")}}}}}}},
               {"IndicatorRight", {{"components", {{"Button", {{"onClick", signal("RightSignal")}}}}}}},
               {"Hazard", {{"components", {{"Button", {{"onClick", signal("BothOn")}}}}}}}}}};
        const Json instruments = HudPart(layout_, curve_, objects_).overrides();
        // Assigning replaces a whole entry and does not merge it. An id overridden both above and
        // in HudPart would lose the wiring above, so the two sets of ids have to stay apart. This
        // also has to happen before hud is moved into add.
        for (const auto& [id, entry] : instruments.items()) hud["overrides"][id] = entry;
        add(std::move(hud));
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
        // The countdown gets minutes and seconds as the layout has them, while startingClock and
        // HudPart's briefing work from their sum. A change to how the time is given has to reach
        // all three.
        countdown["components"] = Json::array({{{"type", "TimeHandler"},
                                                {"mints", layout_.minutes},
                                                {"secnds", layout_.seconds},
                                                {"timerTxt", "#HUD/TimerText"},
                                                {"LevelFail", "#HUD/FailPanel"}}});
        add(countdown);
    }

    // The map names the route by its number; the free drive has none.
    Json mapCaption() const {
        // The free drive sets a key of its own along with the text. A numbered route passes only
        // the number as an argument and leaves the prefab's key in place.
        if (route_.empty())
            return {{"components", {{"Text", {{"text", "FREE DRIVE"}}}, {"LanguageText", {{"key", "hud.free_drive"}}}}}};
        return {{"components",
                 {{"Text", {{"text", "ROUTE " + route_}}}, {"LanguageText", {{"args", Json::array({route_})}}}}}};
    }

    // What the timer reads before the countdown's first tick: the whole time, as m:ss.
    std::string startingClock() const {
        // Adding up first carries surplus seconds into the minutes: 1 minute and 75 seconds make
        // 135, shown as "2:15". Seconds below ten get a leading zero, as in "2:05".
        const int total = layout_.minutes * 60 + layout_.seconds;
        const int seconds = total % 60;
        return std::to_string(total / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
    }

    // One indicator button calls the method on every bus, as the rewind button does.
    Json signal(const char* method) const {
        Json calls = Json::array();
        for (size_t i = 0; i < kBusCount; ++i)
            calls.push_back({{"target", "#Bus" + std::to_string(i)}, {"component", "CarLights"}, {"method", method}});
        return calls;
    }

    // The driving lane's centre line from the start on, round the whole road when it is
    // closed, to its end when it is open.
    void addRoute() {
        Json points = Json::array();
        // Through each bay, off the lane: the stops say where.
        const StopPart stops(layout_, curve_, objects_);
        auto push = [&](double distance) {
            const RoadPose p = onLane(distance);
            const LevelPoint at = ahead(p.at, p.heading, 0, stops.routeShift(distance));
            points.push_back(vec(at.x, kRoadY + p.height, at.z));
        };
        // A start off the road has no distance along it, so the route then begins at the road's
        // beginning.
        const double from = layout_.start.onRoad ? layout_.start.distance : 0;
        push(from);
        // This StopPart is only asked where the route needs points and how far to shift them; the
        // stops themselves are built by another one in build.
        std::vector<double> along = stops.routeDistances();
        for (const RoadSample& s : curve_.samples()) along.push_back(s.distance);
        // The stops' distances come before the road's samples in the list, so without sorting the
        // route would jump back and forth along the road.
        std::sort(along.begin(), along.end());
        // The start is already in, and the half metre keeps a sample at or just after it from
        // adding a nearly identical point.
        for (double d : along)
            if (d > from + 0.5 && d < curve_.length()) push(d);
        // On a closed road the points before the start follow those after it. With a length of
        // 1000 and a start at 300, the route takes 300, then what lies between 300.5 and 1000,
        // then 0 up to 299.5; the last gap is left to the "closed" flag.
        if (curve_.closed()) {
            for (double d : along)
                if (d < from - 0.5) push(d);
        } else {
            // The loop above stops short of the full length, so an open road's end is added here.
            push(curve_.length());
        }
        Json route = object("Route", "Route");
        route["components"] = Json::array({{{"type", "RoutePath"}, {"points", points}, {"closed", curve_.closed()}}});
        add(route);
    }

    // Which arrow a volume shows: the turn of the next corner ahead, or straight on.
    int arrowFor(double distance) const {
        // Only the next bend counts. None, or one below kGentleBend, gives 1 for straight on;
        // otherwise a negative turn gives 2 for left and a positive one 3 for right.
        const RoadBend* bend = curve_.bendAhead(distance);
        if (!bend || std::abs(bend->turn) < kGentleBend) return 1;
        return bend->turn < 0 ? 2 : 3;
    }

    void addArrows() {
        for (size_t i = 0; i < layout_.arrows.size(); ++i) {
            // The arrow is chosen while the scene is built: the volume carries a fixed number, so
            // moving it along the road means working out arrowFor again for the new distance.
            const RoadPose pose = curve_.poseAt(layout_.arrows[i]);
            const std::string id = "Arrow" + std::to_string(i);
            Json volume = object(id, id);
            volume["position"] = vec(pose.at.x, 2 + pose.height, pose.at.z);
            volume["rotation"] = yaw(pose.heading);
            volume["components"] =
                Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(width(), 4, 2)}},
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
        // The volume is centred on the given distance, so its 30 m reach 15 m before and 15 m
        // beyond it. The behaviour is taken by value and moved in as the last component.
        auto zone = [&](const std::string& id, double at, Json behaviour, bool withSound) {
            const RoadPose pose = curve_.poseAt(at);
            Json volume = object(id, id);
            volume["position"] = vec(pose.at.x, 2 + pose.height, pose.at.z);
            volume["rotation"] = yaw(pose.heading);
            volume["components"] =
                Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(width(), 4, 30)}}});
            if (withSound) volume["components"].push_back({{"type", "AudioSource"}});
            volume["components"].push_back(std::move(behaviour));
            add(volume);
        };
        for (size_t i = 0; i < layout_.horns.size(); ++i) {
            // The id is needed twice: the horn behaviour's audioSource refers back to its own
            // volume, which is why this zone asks for the sound component.
            const std::string id = "HornZone" + std::to_string(i);
            zone(id, layout_.horns[i],
                 {{"type", "hornBlow"}, {"audioSource", "#" + id}, {"shoot", Json::array({"Horn1", "Horn2", "Horn3"})}},
                 true);
        }
        for (size_t i = 0; i < layout_.rewinds.size(); ++i)
            zone("RewindZone" + std::to_string(i), layout_.rewinds[i],
                 {{"type", "rewindingShow"}, {"rewindButton", "#HUD/RewindButton"}}, false);
    }

    // Empty for the free drive; otherwise the number for the map caption. It is handed to each
    // bus's RouteSign either way.
    std::string route_;
};

}  // namespace

nlohmann::json buildLevelScene(const LevelLayout& layout, const std::string& route) {
    const RoadCurve curve(layout.road);
    // Made as an array from the start, because a default Json is null and a document without
    // objects would then hold null in place of an empty list.
    Json objects = Json::array();
    return Builder(layout, curve, objects, route).build();
}

}  // namespace nextstop
