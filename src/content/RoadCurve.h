#pragma once
// The road a bus drives, worked out from a layout's points: straight runs joined by circular
// bends, each bend tangent to the runs either side of it, and a height along the way that
// passes through each point's height without overshooting between them (so a road never dips
// below the ground between two points at ground level).
//
// Distances run along this curve, not along the points' polyline. On an open road 0 is the
// first point; on a closed one it is the middle of the bend at the first point.

#include <cmath>
#include <string>
#include <vector>

#include "content/LevelLayout.h"

namespace nextstop {

// A bend of less than this many degrees is taken without slowing: no arrow warns of it, and
// one before it shows straight on.
inline constexpr double kGentleBend = 15;

// One bend: where it begins and ends along the road, its turn (degrees, right positive) and
// radius, and the point of the layout it rounds.
struct RoadBend {
    double begin = 0, end = 0;
    double turn = 0;
    double radius = 0;
    size_t point = 0;
};

// A point of the centre line the road's pieces are laid between: close enough together that
// a straight piece between two follows a bend or a change of grade to within a few centimetres.
struct RoadSample {
    double distance = 0;
    RoadPose pose;
};

class RoadCurve {
public:
    // The road must have passed the layout's checks (see roadCurveProblem).
    explicit RoadCurve(const LevelRoad& road);

    double length() const { return length_; }
    bool closed() const { return closed_; }
    double width() const { return width_; }

    // The centre line `distance` along: wrapped round a closed road, clamped to an open one.
    RoadPose poseAt(double distance) const;
    // The height's rise per metre there (0.05 is a 5% climb).
    double gradeAt(double distance) const;

    const std::vector<RoadBend>& bends() const { return bends_; }
    // The first bend that has not ended at `distance` (wrapping round a closed road), or none.
    const RoadBend* bendAhead(double distance) const;

    // The centre line as pieces: the first sample at 0, the last at the length (on a closed
    // road the same place as the first).
    const std::vector<RoadSample>& samples() const { return samples_; }

    // The place on the centre line nearest p on the ground: how far along, and how far off.
    struct Nearest {
        double along = 0;
        double off = INFINITY;
    };
    Nearest nearest(LevelPoint p) const;
    double distanceTo(LevelPoint p) const { return nearest(p).off; }

    // Where along the road each of the layout's points stands (a bend's point at its middle).
    const std::vector<double>& stations() const { return stations_; }

private:
    struct Piece {
        double begin = 0, length = 0;
        LevelPoint from;
        double heading = 0;  // at the piece's start
        double turn = 0;     // degrees over the piece; 0 for a straight
        double radius = 0;
    };
    static RoadPose along(const Piece& p, double u);
    RoadPose groundPose(double distance) const;
    double heightAt(double distance) const;
    double wrap(double distance) const;
    void addStraight(LevelPoint from, LevelPoint to);
    void addArc(LevelPoint from, double heading, double turn, double radius);
    void layHeights(const LevelRoad& road);
    void sample();

    double width_ = 0;
    bool closed_ = false;
    double length_ = 0;
    std::vector<Piece> pieces_;
    std::vector<RoadBend> bends_;
    std::vector<double> stations_;
    // The height profile: through (station, height) with slopes chosen not to overshoot.
    std::vector<double> knotAt_, knotHeight_, knotSlope_;
    std::vector<RoadSample> samples_;
};

// What keeps `road` from making a curve (a bend with no room, a climb too steep), naming the
// point as "road.points[3]: ...", or empty when it is sound. `entry` names the road.
std::string roadCurveProblem(const LevelRoad& road, const std::string& entry = "road");

}  // namespace nextstop
