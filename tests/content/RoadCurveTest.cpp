// The road's curve from a layout's points: continuous in place and heading, its bends tangent
// to the straights, each with the radius asked for where there is room and a smaller one where
// there is not, as long as its straights and arcs together; a closed road starting in the
// middle of its first bend; heights through the points' heights without overshooting them.

#include "content/RoadCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace nextstop::contenttest {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

double wrapDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

LevelPoint polar(LevelPoint from, double heading, double length) {
    return {from.x + length * std::sin(heading * kRadians), from.z + length * std::cos(heading * kRadians)};
}

struct ShapeCase {
    const char* title;
    LevelRoad road;
    std::vector<double> turns;  // of the bends in order along the road, right positive
    std::vector<double> radii;  // what each keeps
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.title; }

LevelRoad road(std::vector<LevelPoint> points, bool closed = false, double radius = kDefaultBendRadius) {
    LevelRoad r;
    r.width = 10;
    r.radius = radius;
    r.points = std::move(points);
    r.closed = closed;
    return r;
}

// The length the curve must have: each straight shortened by the reach of the bends at its
// ends (radius × tan(turn / 2)), plus each arc.
double expectedLength(const ShapeCase& c) {
    const LevelRoad& r = c.road;
    double total = r.length();
    for (size_t b = 0; b < c.turns.size(); ++b) {
        const double half = std::abs(c.turns[b]) / 2 * kRadians;
        total += c.radii[b] * (2 * half - 2 * std::tan(half));
    }
    return total;
}

const LevelPoint kHairpinEnd = polar({0, 100}, 150, 100);

const ShapeCase kShapes[] = {
    {"square loop", road({{50, -50}, {50, 50}, {-50, 50}, {-50, -50}}, true), {-90, -90, -90, -90}, {30, 30, 30, 30}},
    {"30° kink", road({{0, 0}, {0, 100}, polar({0, 100}, 30, 100)}), {30}, {30}},
    // 30 m would reach 112 m along each 100 m leg: shrunk to fit.
    {"150° hairpin", road({{0, 0}, {0, 100}, kHairpinEnd}), {150}, {30 * 100 / (30 * std::tan(75 * kRadians))}},
    {"150° hairpin with a radius that fits", road({{0, 0}, {0, 100}, kHairpinEnd}, false, 15), {150}, {15}},
    // The bends share a 14 m run that 30 m bends would each take 12.4 m of: both shrink alike.
    {"tight S", road({{0, 0}, {0, 100}, {10, 110}, {10, 210}}), {45, -45},
     {30 * (std::hypot(10, 10) / (2 * 30 * std::tan(22.5 * kRadians))),
      30 * (std::hypot(10, 10) / (2 * 30 * std::tan(22.5 * kRadians)))}},
    {"open S with room", road({{0, 0}, {0, 100}, {60, 160}, {60, 260}}), {45, -45}, {30, 30}},
    // A closed loop whose first point lies on a straight: no bend there to start in.
    {"closed, first point mid-straight", road({{50, 0}, {50, 50}, {-50, 50}, {-50, -50}, {50, -50}}, true),
     {-90, -90, -90, -90},
     {30, 30, 30, 30}},
};

class RoadCurveShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// How far p lies from the layout's straight segment i.
double distanceToSegment(const LevelRoad& road, size_t i, LevelPoint p) {
    const LevelPoint a = road.segmentStart(i), b = road.segmentEnd(i);
    const double dx = b.x - a.x, dz = b.z - a.z, l2 = dx * dx + dz * dz;
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / l2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + dx * t), p.z - (a.z + dz * t));
}

TEST_P(RoadCurveShapeTest, IsContinuousInPlaceAndHeading) {
    const ShapeCase& c = GetParam();
    const RoadCurve curve(c.road);
    constexpr double kStep = 0.05;
    double least = INFINITY;
    for (double r : c.radii) least = std::min(least, r);
    RoadPose before = curve.poseAt(0);
    for (double d = kStep; d <= curve.length(); d += kStep) {
        const RoadPose now = curve.poseAt(d);
        const double moved = std::hypot(now.at.x - before.at.x, now.at.z - before.at.z);
        // A step along the curve moves a step on the ground: no jumps, no standing still.
        ASSERT_NEAR(moved, kStep, 1e-4) << d << " m along";
        ASSERT_LE(std::abs(wrapDegrees(now.heading - before.heading)), kStep / least / kRadians + 1e-6) << d << " m along";
        // The heading is the way the road runs: the step's course lies between its ends' headings.
        const double course = std::atan2(now.at.x - before.at.x, now.at.z - before.at.z) / kRadians;
        const double turned = wrapDegrees(now.heading - before.heading);
        ASSERT_LE(std::abs(wrapDegrees(course - before.heading - turned / 2)), std::abs(turned) / 2 + 1e-4)
            << d << " m along";
        before = now;
    }
    if (c.road.closed) {
        const RoadPose start = curve.poseAt(0), end = curve.poseAt(curve.length() - 1e-9);
        EXPECT_NEAR(start.at.x, end.at.x, 1e-6);
        EXPECT_NEAR(start.at.z, end.at.z, 1e-6);
        EXPECT_NEAR(wrapDegrees(start.heading - end.heading), 0, 1e-6);
    } else {
        EXPECT_NEAR(curve.poseAt(0).at.x, c.road.points.front().x, 1e-9);
        EXPECT_NEAR(curve.poseAt(curve.length()).at.z, c.road.points.back().z, 1e-9);
        EXPECT_NEAR(curve.poseAt(curve.length()).at.x, c.road.points.back().x, 1e-9);
    }
}

TEST_P(RoadCurveShapeTest, BendsAreTangentToTheStraightsWithTheRadiusThatFits) {
    const ShapeCase& c = GetParam();
    const RoadCurve curve(c.road);
    ASSERT_EQ(curve.bends().size(), c.turns.size());
    EXPECT_NEAR(curve.length(), expectedLength(c), 1e-6);
    const size_t n = c.road.points.size();
    for (size_t b = 0; b < c.turns.size(); ++b) {
        const RoadBend& bend = curve.bends()[b];
        EXPECT_NEAR(bend.turn, c.turns[b], 1e-6) << b;
        EXPECT_NEAR(bend.radius, c.radii[b], 1e-6) << b;
        EXPECT_NEAR(bend.end - bend.begin, bend.radius * std::abs(bend.turn) * kRadians, 1e-6) << b;
        // It leaves the straight into the point and joins the one out of it, running along each.
        const size_t in = (bend.point + n - 1) % n, out = bend.point;
        const RoadPose first = curve.poseAt(bend.begin + 1e-9), last = curve.poseAt(bend.end - 1e-9);
        EXPECT_NEAR(wrapDegrees(first.heading - c.road.segmentHeading(in)), 0, 1e-5) << b;
        EXPECT_NEAR(wrapDegrees(last.heading - c.road.segmentHeading(out)), 0, 1e-5) << b;
        EXPECT_NEAR(distanceToSegment(c.road, in, first.at), 0, 1e-6) << b;
        EXPECT_NEAR(distanceToSegment(c.road, out, last.at), 0, 1e-6) << b;
        // Halfway round it stands off the corner by radius × (1 / cos(turn / 2) - 1).
        const double half = std::abs(bend.turn) / 2 * kRadians;
        const RoadPose middle = curve.poseAt((bend.begin + bend.end) / 2);
        const LevelPoint corner = c.road.points[bend.point];
        EXPECT_NEAR(std::hypot(middle.at.x - corner.x, middle.at.z - corner.z), bend.radius * (1 / std::cos(half) - 1),
                    1e-6)
            << b;
    }
}

TEST_P(RoadCurveShapeTest, BendAheadIsTheNextBendNotYetLeft) {
    const ShapeCase& c = GetParam();
    const RoadCurve curve(c.road);
    const auto& bends = curve.bends();
    for (size_t b = 0; b < bends.size(); ++b) {
        const double left = b > 0 ? bends[b - 1].end : 0;  // where the bend before it ends
        if (bends[b].begin - 0.5 > left) {
            EXPECT_EQ(curve.bendAhead(bends[b].begin - 0.5), &bends[b]) << b;
        }
        EXPECT_EQ(curve.bendAhead((bends[b].begin + bends[b].end) / 2), &bends[b]) << "still in it";
        const RoadBend* next = b + 1 < bends.size() ? &bends[b + 1] : c.road.closed ? &bends[0] : nullptr;
        if (bends[b].end + 0.5 < curve.length()) {
            EXPECT_EQ(curve.bendAhead(bends[b].end + 0.5), next) << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoadCurveShapeTest, ::testing::ValuesIn(kShapes));

TEST(RoadCurveTest, AClosedRoadStartsInTheMiddleOfItsFirstPointsBend) {
    const RoadCurve curve(kShapes[0].road);
    // The bend at (50, -50) turns from east to north: halfway it runs north-east, 12.4 m
    // inside the corner on its diagonal.
    const RoadPose start = curve.poseAt(0);
    const double in = 30 * (std::sqrt(2.0) - 1) / std::sqrt(2.0);
    EXPECT_NEAR(start.at.x, 50 - in, 1e-6);
    EXPECT_NEAR(start.at.z, -50 + in, 1e-6);
    EXPECT_NEAR(start.heading, 45, 1e-6);
    const RoadBend& first = curve.bends().front();
    EXPECT_EQ(first.point, 0u);
    EXPECT_NEAR(first.begin, -first.end, 1e-9);
    EXPECT_EQ(curve.stations()[0], 0);
    EXPECT_NEAR(curve.stations()[2], curve.length() / 2, 1e-6) << "the opposite corner, half round";
    // The straight out of the first bend: x = 50 from z = -20 to 20.
    const RoadPose side = curve.poseAt(curve.length() / 8);
    EXPECT_NEAR(side.at.x, 50, 1e-6);
    EXPECT_NEAR(side.at.z, 0, 1e-6);
    EXPECT_NEAR(curve.poseAt(-curve.length() / 8).at.z, -50, 1e-6) << "wrapped round";
}

// Heights along a straight road: a hill, a plateau and a climb over a bridge's deck.
struct HeightCase {
    const char* title;
    std::vector<double> heights;  // one per point, the points 100 m apart northwards
};

void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.title; }

class RoadCurveHeightTest : public ::testing::TestWithParam<HeightCase> {};

LevelRoad straightWithHeights(const std::vector<double>& heights) {
    LevelRoad r = road({});
    for (size_t i = 0; i < heights.size(); ++i) r.points.push_back({0, 100.0 * i});
    r.heights = heights;
    return r;
}

TEST_P(RoadCurveHeightTest, PassesThroughThePointsHeightsWithoutLeavingTheirRange) {
    const HeightCase& c = GetParam();
    const LevelRoad r = straightWithHeights(c.heights);
    ASSERT_EQ(roadCurveProblem(r), "");
    const RoadCurve curve(r);
    for (size_t i = 0; i < c.heights.size(); ++i) EXPECT_NEAR(curve.poseAt(100.0 * i).height, c.heights[i], 1e-9) << i;
    for (double d = 0; d <= curve.length(); d += 0.25) {
        const size_t i = std::min<size_t>(static_cast<size_t>(d / 100), c.heights.size() - 2);
        const double low = std::min(c.heights[i], c.heights[i + 1]), high = std::max(c.heights[i], c.heights[i + 1]);
        const double h = curve.poseAt(d).height;
        ASSERT_GE(h, low - 1e-9) << d << " m along";
        ASSERT_LE(h, high + 1e-9) << d << " m along";
        // The grade is the height's slope there.
        const double a = std::max(0.0, d - 0.01), b = std::min(curve.length(), d + 0.01);
        ASSERT_NEAR(curve.gradeAt(d), (curve.poseAt(b).height - curve.poseAt(a).height) / (b - a), 2e-3)
            << d << " m along";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadCurveHeightTest,
                         ::testing::Values(HeightCase{"a hill", {0, 5, 0}},
                                           HeightCase{"ground either side of a hill", {0, 0, 5, 0, 0}},
                                           HeightCase{"a plateau", {0, 6, 6, 6, 0}},
                                           HeightCase{"a climb in steps", {0, 2, 7, 7.5, 1}}));

TEST(RoadCurveTest, HeightsFollowTheStationsRoundABendAndCloseUpOnALoop) {
    LevelRoad r = kShapes[0].road;
    r.heights = {0, 4, 4, 0};
    ASSERT_EQ(roadCurveProblem(r), "");
    const RoadCurve curve(r);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(curve.poseAt(curve.stations()[i]).height, r.heights[i], 1e-9) << i;
    EXPECT_NEAR(curve.poseAt(curve.length() - 1e-6).height, 0, 1e-6) << "back down where it began";
    for (double d = 0; d < curve.length(); d += 0.25) {
        const double h = curve.poseAt(d).height;
        ASSERT_GE(h, -1e-9) << d;
        ASSERT_LE(h, 4 + 1e-9) << d;
        // Level between the two high corners and between the two low ones.
        if (d > curve.stations()[1] && d < curve.stations()[2]) {
            ASSERT_NEAR(h, 4, 1e-9) << d;
        }
        if (d > curve.stations()[3]) {
            ASSERT_NEAR(h, 0, 1e-9) << d;
        }
    }
}

TEST(RoadCurveTest, ARoadAtGroundLevelIsFlatEverywhere) {
    const RoadCurve curve(kShapes[4].road);
    for (double d = 0; d <= curve.length(); d += 1) {
        EXPECT_EQ(curve.poseAt(d).height, 0);
        EXPECT_EQ(curve.gradeAt(d), 0);
    }
}

TEST(RoadCurveTest, SamplesFollowTheCurveCloselyEnoughForStraightPieces) {
    for (const ShapeCase& c : kShapes) {
        const RoadCurve curve(c.road);
        const auto& samples = curve.samples();
        ASSERT_GE(samples.size(), 2u) << c.title;
        EXPECT_EQ(samples.front().distance, 0) << c.title;
        EXPECT_NEAR(samples.back().distance, curve.length(), 1e-9) << c.title;
        for (size_t i = 0; i + 1 < samples.size(); ++i) {
            const RoadPose a = samples[i].pose, b = samples[i + 1].pose;
            ASSERT_LT(samples[i].distance, samples[i + 1].distance) << c.title;
            // The chord's middle stays within a few centimetres of the curve there.
            const RoadPose on = curve.poseAt((samples[i].distance + samples[i + 1].distance) / 2);
            const double off = std::hypot((a.at.x + b.at.x) / 2 - on.at.x, (a.at.z + b.at.z) / 2 - on.at.z);
            ASSERT_LT(off, 0.03) << c.title << " piece " << i;
        }
    }
}

}  // namespace
}  // namespace nextstop::contenttest
