#include "content/EventPart.h"

#include "content/FigureDress.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace nextstop::levelparts {

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;
}  // namespace

void EventPart::build() {
    addWalkers();
    addGates();
    addTraffic();
    addStones();
}

// A figure walking across the road between the two pavements and back; no "Human" tag,
// so stops never count it. Waypoints is what the autopilot gives way to.
void EventPart::addWalkers() {
    const double kerb = width() / 2;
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
        walker["prefab"] = "Walker";
        walker["rotation"] = yaw(curve_.poseAt(at).heading + 90);
        Json overrides = figureDress(i);
        overrides[""] = {{"components", {{"Waypoints", {{"waypoints", Json::array({"#" + id + "R", "#" + id + "L"})}}}}}};
        walker["overrides"] = std::move(overrides);
        add(walker);
    }
}

// A driveway off the right kerb with a gate across it, hinged at its near post and
// swinging inwards, away from the road, when the bus comes by.
void EventPart::addGates() {
    const double kerb = width() / 2;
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
        const double h = curve_.poseAt(at).heading;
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
void EventPart::addTraffic() {
    const double kerb = width() / 2;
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
                 {"rotation", yaw(curve_.poseAt(at).heading)}});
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
void EventPart::addStones() {
    const double kerb = width() / 2;
    constexpr double kTilt = 25;
    const double rise = kHillAcross * std::sin(kTilt * kRadians);
    const double run = kHillAcross * std::cos(kTilt * kRadians);
    for (size_t i = 0; i < layout_.stones.size(); ++i) {
        const double at = layout_.stones[i];
        const std::string n = std::to_string(i);
        const double h = curve_.poseAt(at).heading;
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
        const RoadPose before = curve_.poseAt(std::max(0.0, at - kRockfallWarning));
        Json trigger = object("Rockfall" + n, "Rockfall" + n);
        trigger["position"] = vec(before.at.x, 2 + before.height, before.at.z);
        trigger["rotation"] = yaw(before.heading);
        trigger["components"] =
            Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(width(), 4, 2)}},
                         {{"type", "fallingStones"}, {"stones", rocks}}});
        add(trigger);
    }
}

}  // namespace nextstop::levelparts
