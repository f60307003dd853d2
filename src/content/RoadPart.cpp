#include "content/RoadPart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace nextstop::levelparts {

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kRaised = 0.05;      // metres: a piece this high above the ground needs its own deck
constexpr double kDeckDepth = 0.5;    // the solid slab under a raised piece's surface
constexpr double kRailFrom = 1.0;     // a drop this high gets railings
constexpr double kRailHeight = 1.1;   // above the road: over a bus's sill, so it holds the body
constexpr double kPierEvery = 18;     // metres along a bridge
constexpr double kBankSpread = 1.5;   // an embankment reaches this far past each kerb
constexpr double kEndWall = 1.8;      // the wall closing a side street: taller than a bus's sill
constexpr double kKerbShare = 0.04;   // of a strip's width, each side
constexpr double kUnderRoute = 0.005; // other streets lie this much lower where they meet the route

bool onBridge(const std::vector<LevelBridge>& bridges, double distance) {
    return std::any_of(bridges.begin(), bridges.end(),
                       [&](const LevelBridge& b) { return distance >= b.from && distance <= b.to; });
}

double wrapDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
}  // namespace

SideStreetLine sideStreetLine(const RoadCurve& curve, const LevelSideStreet& street, int side) {
    const RoadPose pose = curve.poseAt(street.at);
    const double reach = curve.width() / 2 + street.length;
    return {pose.at, ahead(pose.at, pose.heading, 0, side * reach), pose.heading + side * 90};
}

void RoadPart::build() {
    layRoad(curve_, "Road", layout_.bridges);
    for (size_t i = 0; i < layout_.streets.size(); ++i)
        layRoad(RoadCurve(layout_.streets[i].road), "Street" + std::to_string(i) + "Road", {}, kUnderRoute);
    addSideStreets();
}

void RoadPart::layRoad(const RoadCurve& curve, const std::string& prefix, const std::vector<LevelBridge>& bridges,
                       double sink) {
    const auto& samples = curve.samples();
    const double w = curve.width();
    const size_t pieces = samples.size() - 1;
    auto chordHeading = [&](size_t i) {
        const LevelPoint a = samples[i].pose.at, b = samples[i + 1].pose.at;
        return std::atan2(b.x - a.x, b.z - a.z) / kRadians;
    };
    // How far a piece reaches past a joint so the outer edge of a bend shows no wedge of grass.
    auto overlap = [&](size_t joint) {
        if (joint == 0 || joint == pieces) {
            if (!curve.closed()) return 0.0;
            joint = 0;
        }
        const size_t before = (joint + pieces - 1) % pieces, after = joint % pieces;
        const double turn = std::abs(wrapDegrees(chordHeading(after) - chordHeading(before)));
        return w / 2 * std::tan(turn / 2 * kRadians);
    };
    double sincePier = kPierEvery;
    for (size_t i = 0; i < pieces; ++i) {
        const RoadPose& a = samples[i].pose;
        const RoadPose& b = samples[i + 1].pose;
        const double run = std::hypot(b.at.x - a.at.x, b.at.z - a.at.z);
        if (run < 1e-6) continue;
        const double heading = chordHeading(i);
        const double rise = b.height - a.height;
        const double length = std::hypot(run, rise);
        const double pitch = -std::atan2(rise, run) / kRadians;
        const double high = (a.height + b.height) / 2;
        const LevelPoint mid{(a.at.x + b.at.x) / 2, (a.at.z + b.at.z) / 2};
        const std::string id = prefix + std::to_string(i);
        // Each end reaches past its own joint by that joint's overlap: where a bend meets a
        // straight the two differ, and an even split would leave a sliver at the kerb.
        const double extra = overlap(i) + overlap(i + 1);
        const double shift = (overlap(i + 1) - overlap(i)) / 2;
        const LevelPoint centre = ahead(mid, heading, shift, 0);
        kerbedStrip(id, vec(centre.x, kRoadY + high + shift * rise / run - sink, centre.z), vec(pitch, heading, 0),
                    w, length + extra, kKerbShare);
        if (std::max(a.height, b.height) < kRaised) continue;
        // The surface the wheels find: a slab just under the asphalt, as long as the piece.
        Json deck = object(id + "Deck", "Deck");
        deck["parent"] = "#" + id;
        deck["position"] = vec(0, -kDeckDepth / 2, 0);
        deck["components"] = Json::array({{{"type", "BoxCollider"}, {"size", vec(1.04, kDeckDepth, 1)}}});
        add(deck);
        const double distance = (samples[i].distance + samples[i + 1].distance) / 2;
        const bool bridge = onBridge(bridges, distance);
        if (bridge) {
            sincePier += run;
            if (sincePier >= kPierEvery && high > 1) {
                sincePier = 0;
                Json pier = object(id + "Pier", "Pier");
                pier["position"] = vec(mid.x, high / 2 - kDeckDepth / 2, mid.z);
                pier["rotation"] = yaw(heading);
                pier["scale"] = vec(w * 0.6, high - kDeckDepth, 1.6);
                pier["components"] = Json::array({mesh("box", "Concrete"), {{"type", "BoxCollider"}}});
                add(pier);
            }
            Json beam = object(id + "Beam", "Beam");
            beam["parent"] = "#" + id;
            // Just under the asphalt, so the two never fight over the same depth.
            beam["position"] = vec(0, -kDeckDepth / 2 - 0.03, 0);
            beam["scale"] = vec(1.06, kDeckDepth, 1);
            beam["components"] = Json::array({mesh("box", "Concrete")});
            add(beam);
        } else {
            // An embankment from the ground up to the deck, solid, its top under the asphalt.
            const double top = std::min(a.height, b.height);
            if (top > kRaised) {
                Json bank = object(id + "Bank", "Bank");
                bank["position"] = vec(centre.x, top / 2, centre.z);
                bank["rotation"] = yaw(heading);
                bank["scale"] = vec(w + 2 * kBankSpread, top, run + extra);
                bank["components"] = Json::array({mesh("box", "Earth"), {{"type", "BoxCollider"}}});
                add(bank);
            }
        }
        if (!bridge && high < kRailFrom) continue;
        for (const auto& [side, x] : {std::pair{"L", -0.5}, std::pair{"R", 0.5}}) {
            Json rail = object(id + "Rail" + side, "Railing");
            rail["parent"] = "#" + id;
            rail["position"] = vec(x * (1 + 0.15 / w), kRailHeight / 2, 0);
            rail["scale"] = vec(0.15 / w, kRailHeight, 1);
            rail["components"] = Json::array({mesh("box", "Railing"), {{"type", "BoxCollider"}}});
            add(rail);
        }
    }
}

void RoadPart::kerbedStrip(const std::string& id, Json position, Json rotation, double width, double length,
                           double kerbShare) {
    Json strip = object(id, id);
    strip["position"] = std::move(position);
    strip["rotation"] = std::move(rotation);
    strip["scale"] = vec(width, 1, length);
    strip["components"] = Json::array({mesh("road", "Asphalt")});
    add(strip);
    // Kerbs in the strip's own unit space: along its whole length, at its edges.
    for (const auto& [side, x] : {std::pair{"L", -0.52}, std::pair{"R", 0.52}}) {
        Json kerb = object(id + "Kerb" + side, "Kerb");
        kerb["parent"] = "#" + id;
        kerb["position"] = vec(x, 0.05, 0);
        kerb["scale"] = vec(kerbShare, 0.1, 1);
        kerb["components"] = Json::array({mesh("box", "Kerb")});
        add(kerb);
    }
}

void RoadPart::addSideStreets() {
    for (size_t i = 0; i < layout_.sideStreets.size(); ++i) {
        const LevelSideStreet& street = layout_.sideStreets[i];
        const int first = street.side == 0 ? -1 : street.side, last = street.side == 0 ? 1 : street.side;
        const double height = curve_.poseAt(street.at).height;
        for (int side = first; side <= last; side += 2) {
            const SideStreetLine line = sideStreetLine(curve_, street, side);
            const std::string id = "SideStreet" + std::to_string(i) + (side < 0 ? "L" : "R");
            const double from = width() / 2 - 0.5, to = width() / 2 + street.length;
            const LevelPoint mid = ahead(line.from, line.heading, (from + to) / 2, 0);
            // Its kerbs as wide as a 14 m road's, whatever its own width.
            kerbedStrip(id, vec(mid.x, kRoadY + height - kUnderRoute, mid.z), yaw(line.heading), street.width, to - from,
                        kKerbShare * 14 / street.width);
            // Closed at its far end: the street reads as a town's, the bus stays on the route.
            const LevelPoint end = ahead(line.from, line.heading, to, 0);
            Json wall = object(id + "End", "StreetEnd");
            wall["position"] = vec(end.x, height + kEndWall / 2, end.z);
            wall["rotation"] = yaw(line.heading);
            wall["scale"] = vec(street.width + 2, kEndWall, 0.6);
            wall["components"] = Json::array({mesh("box", "Wall"), {{"type", "BoxCollider"}}});
            add(wall);
        }
    }
}

}  // namespace nextstop::levelparts
