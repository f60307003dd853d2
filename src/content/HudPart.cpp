#include "content/HudPart.h"

#include <cmath>
#include <vector>

namespace nextstop::levelparts {

namespace {
// The minimap's lines: a point wherever the road has turned this much since the last one kept,
// and at least every so many metres, so a few hundred points carry a level of kilometres.
constexpr double kKeepTurn = 8;    // degrees
constexpr double kKeepEvery = 40;  // metres

double turnBetween(double a, double b) { return std::fabs(std::remainder(b - a, 360.0)); }
}  // namespace

Json HudPart::overrides() const {
    Json cluster = {{"RouteProgress", progress()}, {"CornerWarning", corners()}};
    if (layout_.hasDestination) cluster["Instruments"] = {{"alighting", "#TerminusSpawn"}};
    return {{"InstCluster", {{"components", cluster}}},
            {"MiniMap", {{"components", {{"MiniMap", roads()}}}}},
            {"Briefing", {{"components", {{"Briefing", {{"timeLimit", layout_.minutes * 60 + layout_.seconds}}}}}}}};
}

Json HudPart::progress() const {
    Json p = {{"route", "#Route"},
              {"stopCount", layout_.stops.size()},
              {"terminus", layout_.hasDestination},
              {"finish", layout_.hasFinish}};
    if (!layout_.stops.empty() || layout_.hasDestination) p["stops"] = "#Stops";
    if (layout_.hasFinish) {
        const RoadPose gate = curve_.poseAt(layout_.finish);
        p["finishAt"] = vec(gate.at.x, gate.height, gate.at.z);
    }
    return p;
}

// Each bend where the driving lane enters it, with the lane's own radius: inside the bend on
// a right turn, outside it on a left one.
Json HudPart::corners() const {
    Json at = Json::array(), turn = Json::array(), radius = Json::array();
    for (const RoadBend& bend : curve_.bends()) {
        const RoadPose p = onLane(bend.begin);
        at.push_back(vec(p.at.x, p.height, p.at.z));
        turn.push_back(r3(bend.turn));
        radius.push_back(r3(bend.radius - (bend.turn > 0 ? 1 : -1) * width() / 4));
    }
    return {{"cornerAt", at}, {"cornerTurn", turn}, {"cornerRadius", radius}};
}

Json HudPart::roads() const {
    Json points = Json::array(), ends = Json::array(), widths = Json::array();
    auto line = [&](const RoadCurve& curve) {
        const std::vector<RoadSample>& samples = curve.samples();
        if (samples.empty()) return;
        auto keep = [&](const RoadPose& pose) { points.push_back(Json::array({r3(pose.at.x), r3(pose.at.z)})); };
        double last = samples.front().distance, heading = samples.front().pose.heading;
        keep(samples.front().pose);
        for (size_t i = 1; i < samples.size(); ++i) {
            const RoadSample& s = samples[i];
            // A straight is one piece: points along it keep the map's pieces short.
            while (s.distance - last > kKeepEvery) {
                last += kKeepEvery;
                const RoadPose pose = curve.poseAt(last);
                keep(pose);
                heading = pose.heading;
            }
            if (i + 1 < samples.size() && turnBetween(heading, s.pose.heading) < kKeepTurn) continue;
            keep(s.pose);
            last = s.distance;
            heading = s.pose.heading;
        }
        ends.push_back(points.size());
        widths.push_back(r3(curve.width()));
    };
    line(curve_);
    for (const LevelStreet& street : layout_.streets) line(RoadCurve(street.road));
    for (const LevelSideStreet& street : layout_.sideStreets) {
        const RoadPose pose = curve_.poseAt(street.at);
        for (int side : {-1, 1}) {
            if (street.side != 0 && street.side != side) continue;
            const LevelPoint from = ahead(pose.at, pose.heading, 0, side * width() / 2);
            const LevelPoint to = ahead(pose.at, pose.heading, 0, side * (width() / 2 + street.length));
            points.push_back(Json::array({r3(from.x), r3(from.z)}));
            points.push_back(Json::array({r3(to.x), r3(to.z)}));
            ends.push_back(points.size());
            widths.push_back(r3(street.width));
        }
    }
    return {{"roads", points}, {"roadEnds", ends}, {"roadWidths", widths}};
}

}  // namespace nextstop::levelparts
