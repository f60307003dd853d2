/*
 * Turns a road given as points into a line that can be followed by distance: straights and
 * circular arcs laid end to end, with a smooth height profile over them. The constructor fits the
 * bends, lays the pieces, then the heights, which need each point's station, and last the samples,
 * which need both. Poses come from the exact pieces, while the nearest place on the road is sought
 * on the samples. The check at the end measures a road with the same bend fitting, and builds a
 * curve only after the points, turns, radii and heights have passed.
 */
#include "content/RoadCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/JsonFile.h"

namespace nextstop {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kNoTurn = 0.01;        // degrees: a point the road runs straight through
constexpr double kBendStep = 5;         // degrees of a bend per piece at most
constexpr double kChordTolerance = 0.03;  // metres a piece's chord may cut inside its bend
constexpr double kClimbStep = 5;        // metres between the heights a climb's pieces are fitted to
constexpr double kHeightTolerance = 0.02;  // metres a piece may leave the height profile by
// A slope smaller than this counts as level, which keeps it from being used as a divisor.
constexpr double kFlat = 1e-9;

// Heading 0 points along +z and 90 along +x, so the sine belongs to x.
LevelPoint forwardOf(double heading) { return {std::sin(heading * kRadians), std::cos(heading * kRadians)}; }
// The forward direction a quarter turn on: heading 0 has +x on its right.
LevelPoint rightOf(double heading) { return {std::cos(heading * kRadians), -std::sin(heading * kRadians)}; }
LevelPoint plus(LevelPoint a, LevelPoint d, double k) { return {a.x + d.x * k, a.z + d.z * k}; }

// The list of radii may be shorter than the points; a missing entry, or one not above zero, takes
// the road's own radius.
double pointRadius(const LevelRoad& road, size_t i) {
    return i < road.radii.size() && road.radii[i] > 0 ? road.radii[i] : road.radius;
}
double pointHeight(const LevelRoad& road, size_t i) { return i < road.heights.size() ? road.heights[i] : 0; }

// The two ends of an open road have a run on one side only and so cannot turn.
bool isCorner(const LevelRoad& road, size_t i) {
    return road.closed || (i > 0 && i + 1 < road.points.size());
}
double turnAt(const LevelRoad& road, size_t i) {
    if (!isCorner(road, i)) return 0;
    // Turns are asked for by the segment that ends at the point, so point 0 of a closed road with
    // 4 points asks for segment 3.
    return road.turnAtEnd((i + road.points.size() - 1) % road.points.size());
}

// How far each bend reaches along the runs either side of its point, and its radius: the
// asked radius where there is room, otherwise shrunk so that neighbouring bends meet.
struct Fit {
    // A point the road runs straight through keeps 0 in all three, and the callers test for that
    // to tell a bend from a plain joint.
    std::vector<double> reach, radius, asked;
};

Fit fitBends(const LevelRoad& road) {
    const size_t n = road.points.size();
    Fit fit;
    fit.reach.assign(n, 0);
    fit.radius.assign(n, 0);
    fit.asked.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const double turn = std::abs(turnAt(road, i));
        if (turn < kNoTurn) continue;
        fit.asked[i] = pointRadius(road, i);
        // The distance from the point to where the arc touches its run: a radius of 20 m reaches
        // 20 m back at a 90° turn and 11.5 m at 60°.
        fit.reach[i] = fit.asked[i] * std::tan(turn * kRadians / 2);
    }
    std::vector<double> share(road.segmentCount(), 1);
    for (size_t s = 0; s < road.segmentCount(); ++s) {
        const double wanted = fit.reach[s] + fit.reach[(s + 1) % n];
        // Two bends that want 20 and 25 m of a 30 m run each get two thirds of what they asked
        // for.
        if (wanted > road.segmentLength(s)) share[s] = road.segmentLength(s) / wanted;
    }
    for (size_t i = 0; i < n; ++i) {
        if (fit.reach[i] <= 0) continue;
        const size_t in = (i + n - 1) % n;
        // The tighter of the two runs decides. The shares were worked out from the unshrunk
        // reaches, so the order of the points makes no difference, and the reaches on a run add up
        // to no more than its length.
        double k = 1;
        if (road.closed || i > 0) k = std::min(k, share[in]);
        if (i < road.segmentCount()) k = std::min(k, share[i]);
        fit.reach[i] *= k;
        // Radius and reach shrink by the same factor, or the arc would no longer touch its runs
        // and the road would have a kink.
        fit.radius[i] = fit.asked[i] * k;
    }
    return fit;
}

}  // namespace

RoadCurve::RoadCurve(const LevelRoad& road) : width_(road.width), closed_(road.closed) {
    const size_t n = road.points.size();
    const Fit fit = fitBends(road);
    auto headingIn = [&](size_t i) { return road.segmentHeading((i + n - 1) % n); };
    auto headingOut = [&](size_t i) { return road.segmentHeading(i % road.segmentCount()); };
    auto bendStart = [&](size_t i) { return plus(road.points[i], forwardOf(headingIn(i)), -fit.reach[i]); };
    auto bendEnd = [&](size_t i) { return plus(road.points[i], forwardOf(headingOut(i)), fit.reach[i]); };
    auto addBend = [&](size_t i, LevelPoint from, double heading, double turn) {
        // Taken before addArc, which moves length_ on to the arc's end.
        const double begin = length_;
        addArc(from, heading, turn, fit.radius[i]);
        return begin;
    };
    stations_.assign(n, 0);
    auto rounds = [&](size_t i) { return fit.reach[i] > 0; };
    LevelPoint at = road.points[0];
    size_t first = 1;
    if (closed_) {
        // From the middle of the first point's bend round to it again.
        const double turn = turnAt(road, 0);
        if (rounds(0)) {
            // Half the first bend's arc. For a 90° turn of radius 20 m it is 15.7 m, and the bend
            // is recorded from -15.7 to 15.7, straddling the place where distances start over.
            const double half = fit.radius[0] * std::abs(turn) / 2 * kRadians;
            // The whole bend as a piece that is not kept, just to find the pose halfway round it,
            // which becomes distance 0.
            const RoadPose middle = along({0, 2 * half, bendStart(0), headingIn(0), turn, fit.radius[0]}, half);
            addArc(middle.at, middle.heading, turn / 2, fit.radius[0]);
            bends_.push_back({-half, half, turn, fit.radius[0], 0});
        }
        at = rounds(0) ? bendEnd(0) : road.points[0];
        first = 1;
    }
    // An open road's last point is left for the closing step below, as it has no bend.
    const size_t last = closed_ ? n : n - 1;
    for (size_t i = first; i < last; ++i) {
        if (!rounds(i)) {
            addStraight(at, road.points[i]);
            at = road.points[i];
            stations_[i] = length_;
            continue;
        }
        addStraight(at, bendStart(i));
        const double turn = turnAt(road, i);
        const double begin = addBend(i, bendStart(i), headingIn(i), turn);
        bends_.push_back({begin, length_, turn, fit.radius[i], i});
        // A point that is rounded off is not on the road itself, so the middle of its bend stands
        // for it when heights are laid.
        stations_[i] = (begin + length_) / 2;
        at = bendEnd(i);
    }
    if (closed_) {
        if (rounds(0)) {
            addStraight(at, bendStart(0));
            // The first half of point 0's bend, ending in the pose where distance 0 began, so the
            // loop closes.
            addArc(bendStart(0), headingIn(0), turnAt(road, 0) / 2, fit.radius[0]);
        } else {
            addStraight(at, road.points[0]);
        }
    } else {
        addStraight(at, road.points[n - 1]);
        stations_[n - 1] = length_;
    }
    // The knots are placed by the stations and the full length, so this has to follow the pieces;
    // sampling reads the heights and comes after.
    layHeights(road);
    sample();
}

void RoadCurve::addStraight(LevelPoint from, LevelPoint to) {
    const double length = std::hypot(to.x - from.x, to.z - from.z);
    // Bends that meet leave nothing between them, and a piece without length would have no
    // heading.
    if (length < 1e-9) return;
    const double heading = std::atan2(to.x - from.x, to.z - from.z) / kRadians;
    pieces_.push_back({length_, length, from, heading, 0, 0});
    length_ += length;
}

void RoadCurve::addArc(LevelPoint from, double heading, double turn, double radius) {
    const double length = radius * std::abs(turn) * kRadians;
    if (length < 1e-9) return;
    // A turn of 0 is what marks a straight, so an arc keeps its signed turn, positive to the
    // right.
    pieces_.push_back({length_, length, from, heading, turn, radius});
    length_ += length;
}

double RoadCurve::wrap(double distance) const {
    // Written as a negation so that a length that is not a number also ends here, before fmod
    // divides by it.
    if (!(length_ > 0)) return 0;
    if (closed_) {
        distance = std::fmod(distance, length_);
        // fmod keeps the sign: on a 100 m loop, -10 comes out as -10 and becomes 90.
        return distance < 0 ? distance + length_ : distance;
    }
    return std::clamp(distance, 0.0, length_);
}

RoadPose RoadCurve::along(const Piece& p, double u) {
    u = std::clamp(u, 0.0, p.length);
    if (p.turn == 0) return {plus(p.from, forwardOf(p.heading), u), p.heading, 0};
    const double side = p.turn > 0 ? 1 : -1;
    // The centre lies to the right for a right turn and to the left otherwise. From the origin at
    // heading 0, a 90° right turn of radius 20 m has its centre at (20, 0) and ends at (20, 20).
    const LevelPoint centre = plus(p.from, rightOf(p.heading), side * p.radius);
    const double heading = p.heading + p.turn * (u / p.length);
    // Height is left at 0 here; poseAt fills it in.
    return {plus(centre, rightOf(heading), -side * p.radius), heading, 0};
}

RoadPose RoadCurve::groundPose(double distance) const {
    if (pieces_.empty()) return {};
    // Finds the first piece that begins after the distance, so the one before it holds the
    // distance, and at a joint that is the later piece. It relies on the pieces being stored in
    // the order they were laid.
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), distance,
                               [](double d, const Piece& p) { return d < p.begin; });
    const Piece& p = it == pieces_.begin() ? pieces_.front() : *(it - 1);
    return along(p, distance - p.begin);
}

RoadPose RoadCurve::poseAt(double distance) const {
    distance = wrap(distance);
    RoadPose pose = groundPose(distance);
    pose.height = heightAt(distance);
    return pose;
}

// A cubic through each (station, height) whose slopes are limited so that it never rises
// above or falls below the heights either side of a stretch: the profile of a hill or a
// bridge, level where a point is a crest or a dip.
void RoadCurve::layHeights(const LevelRoad& road) {
    const size_t n = road.points.size();
    // With no height set the knots stay empty, which heightAt and sample take to mean a flat road.
    if (std::none_of(road.heights.begin(), road.heights.end(), [](double h) { return h != 0; })) return;
    for (size_t i = 0; i < n; ++i) {
        knotAt_.push_back(stations_[i]);
        knotHeight_.push_back(pointHeight(road, i));
    }
    if (closed_) {
        // The first point again at the end of the lap, so the last stretch has a height to run to.
        knotAt_.push_back(length_);
        knotHeight_.push_back(pointHeight(road, 0));
    }
    const size_t k = knotAt_.size();
    std::vector<double> delta(k - 1);
    for (size_t i = 0; i + 1 < k; ++i)
        delta[i] = (knotHeight_[i + 1] - knotHeight_[i]) / std::max(knotAt_[i + 1] - knotAt_[i], 1e-6);
    knotSlope_.assign(k, 0);
    // Slopes of opposite sign, or a level stretch on either side, give 0: a crest or a dip.
    // Otherwise their mean, so 0.04 and 0.02 meet at 0.03.
    auto blend = [](double a, double b) { return a * b <= 0 ? 0.0 : (a + b) / 2; };
    for (size_t i = 1; i + 1 < k; ++i) knotSlope_[i] = blend(delta[i - 1], delta[i]);
    if (closed_) {
        knotSlope_[0] = knotSlope_[k - 1] = blend(delta[k - 2], delta[0]);
    } else {
        // An end has a stretch on one side only and takes its slope.
        knotSlope_[0] = delta[0];
        knotSlope_[k - 1] = delta[k - 2];
    }
    for (size_t i = 0; i + 1 < k; ++i) {
        if (std::abs(delta[i]) < kFlat) {
            // Two equal heights need level slopes at both ends, or the cubic would bulge between
            // them.
            knotSlope_[i] = knotSlope_[i + 1] = 0;
            continue;
        }
        const double a = knotSlope_[i] / delta[i], b = knotSlope_[i + 1] / delta[i];
        const double r = std::hypot(a, b);
        // The limit that keeps the cubic from overshooting. On a stretch of slope 0.01, end slopes
        // of 0.04 and 0.03 give a = 4, b = 3 and r = 5, and are cut to 0.024 and 0.018.
        if (r > 3) {
            knotSlope_[i] = 3 / r * a * delta[i];
            knotSlope_[i + 1] = 3 / r * b * delta[i];
        }
    }
}

double RoadCurve::heightAt(double distance) const {
    if (knotAt_.empty()) return 0;
    // The stretch holding the distance, held to the first and last so that i + 1 is a knot too.
    // The distance is not wrapped here; that is left to the callers.
    const size_t i = std::clamp<size_t>(std::upper_bound(knotAt_.begin(), knotAt_.end(), distance) - knotAt_.begin(),
                                        1, knotAt_.size() - 1) -
                     1;
    const double h = std::max(knotAt_[i + 1] - knotAt_[i], 1e-6);
    const double t = std::clamp((distance - knotAt_[i]) / h, 0.0, 1.0);
    const double t2 = t * t, t3 = t2 * t;
    // t runs from 0 to 1 over the stretch, so slopes per metre are multiplied by its length h.
    // Halfway between heights 0 and 4 with level ends this gives 2.
    return (2 * t3 - 3 * t2 + 1) * knotHeight_[i] + (t3 - 2 * t2 + t) * h * knotSlope_[i] +
           (-2 * t3 + 3 * t2) * knotHeight_[i + 1] + (t3 - t2) * h * knotSlope_[i + 1];
}

double RoadCurve::gradeAt(double distance) const {
    constexpr double kSpan = 0.5;
    const double d = wrap(distance);
    // Half a metre either way. On a loop the ends are wrapped just for the height lookup, so b - a
    // stays 1 m across the seam; at the ends of an open road the span is cut short and the
    // division follows it.
    const double a = closed_ ? d - kSpan : std::max(0.0, d - kSpan);
    const double b = closed_ ? d + kSpan : std::min(length_, d + kSpan);
    return b > a ? (heightAt(wrap(b)) - heightAt(wrap(a))) / (b - a) : 0;
}

void RoadCurve::sample() {
    const bool climbs = !knotAt_.empty();
    // A hair short of the full length, since poseAt would wrap a loop's end back to its start.
    auto push = [&](double d) { samples_.push_back({d, poseAt(std::min(d, length_ - 1e-9))}); };
    for (const Piece& p : pieces_) {
        size_t turns = 1;
        if (p.turn != 0) {
            // A wide bend needs finer steps than a tight one for its chords to stay close.
            const double step = std::min(kBendStep, 2 * std::acos(std::max(0.0, 1 - kChordTolerance / p.radius)) / kRadians);
            turns = static_cast<size_t>(std::ceil(std::abs(p.turn) / step));
        }
        // Candidate places for samples: a climbing 100 m straight gets 20 steps to choose from, a
        // level one is a single step.
        const size_t fine = climbs ? std::max(turns, static_cast<size_t>(std::ceil(p.length / kClimbStep))) : turns;
        std::vector<double> at(fine + 1), height(fine + 1);
        for (size_t s = 0; s <= fine; ++s) {
            at[s] = p.begin + p.length * static_cast<double>(s) / fine;
            height[s] = heightAt(std::min(at[s], length_ - 1e-9));
        }
        // Each sample as far on as a straight piece stays on the height profile and within a
        // bend's step: a steady climb is one piece, a crest a few.
        const size_t longest = p.turn != 0 ? std::max<size_t>(1, fine / turns) : fine;
        size_t from = 0;
        while (from < fine) {
            push(at[from]);
            size_t to = std::min(fine, from + longest);
            // Whether a straight line between the two heights passes close enough to every
            // candidate between them. A single step has none between, so it is accepted and the
            // loop moves on.
            auto follows = [&](size_t end) {
                for (size_t k = from + 1; k < end; ++k) {
                    const double t = static_cast<double>(k - from) / static_cast<double>(end - from);
                    if (std::abs(height[from] + (height[end] - height[from]) * t - height[k]) > kHeightTolerance)
                        return false;
                }
                return true;
            };
            while (to > from + 1 && !follows(to)) --to;
            from = to;
        }
    }
    // Uses groundPose directly because poseAt would wrap the full length of a loop to 0.
    RoadSample end{length_, groundPose(length_)};
    end.pose.height = heightAt(length_);
    // The very same pose as the first sample, so a closed road joins without a gap from rounding.
    if (closed_ && !samples_.empty()) end.pose = samples_.front().pose;
    samples_.push_back(end);
}

// The first bend that has not ended yet, so one already entered counts too. Null if the road has
// no bends or an open road has passed its last. The pointer goes into the curve's own list.
const RoadBend* RoadCurve::bendAhead(double distance) const {
    distance = wrap(distance);
    for (const RoadBend& b : bends_)
        if (b.end > distance) return &b;
    // Past the last bend of a loop the first comes next; its begin and end then lie a lap behind
    // the distance asked about.
    return closed_ && !bends_.empty() ? &bends_.front() : nullptr;
}

RoadCurve::Nearest RoadCurve::nearest(LevelPoint p) const {
    // Onto each piece between two samples: a straight has samples only at its ends.
    Nearest best;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const LevelPoint a = samples_[i].pose.at, b = samples_[i + 1].pose.at;
        const double dx = b.x - a.x, dz = b.z - a.z;
        const double l2 = dx * dx + dz * dz;
        // How far along the chord the nearest place lies, held to its ends; the same fraction then
        // gives the distance between the two samples.
        const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / l2, 0.0, 1.0) : 0;
        const double off = std::hypot(p.x - (a.x + dx * t), p.z - (a.z + dz * t));
        if (off < best.off)
            best = {samples_[i].distance + t * (samples_[i + 1].distance - samples_[i].distance), off};
    }
    return best;
}

// Returns the first problem found, or an empty string. The order matters: headings need points
// that are apart, and the reach of a bend grows without limit as a turn nears 180°, so both are
// checked before bends are fitted.
std::string roadCurveProblem(const LevelRoad& road, const std::string& entry) {
    const size_t n = road.points.size();
    auto name = [&](size_t i) { return entry + ".points[" + std::to_string(i) + "]"; };
    // Rounded down, so that a radius suggested as fitting does fit: room for 17.8 m reads as 17 m.
    auto metres = [](double v) { return std::to_string(static_cast<int64_t>(std::floor(v))) + " m"; };
    // To a tenth, without a trailing ".0": a climb just over the limit must not read as the limit.
    auto tenths = [](double v) {
        const int64_t t = std::llround(v * 10);
        return std::to_string(t / 10) + (t % 10 ? "." + std::to_string(t % 10) : "");
    };
    for (size_t s = 0; s < road.segmentCount(); ++s)
        if (road.segmentLength(s) < 1e-6) return name((s + 1) % n) + ": same place as the point before it";
    for (size_t i = 0; i < n; ++i) {
        const double turn = std::abs(turnAt(road, i));
        if (turn > kMaxTurn + 1e-6)
            return name(i) + ": the road turns by " + std::to_string(std::lround(turn)) + "°, more than " +
                   std::to_string(std::lround(kMaxTurn)) + "°";
    }
    // The middle of the road's inner half lies a quarter of the width inside the centre line, so
    // an 8 m road needs 2 m more than the lane's own radius.
    const double least = kLaneBendRadius + road.width / 4;
    const Fit fit = fitBends(road);
    auto askedReach = [&](size_t i) { return fit.asked[i] * std::tan(std::abs(turnAt(road, i)) * kRadians / 2); };
    // The widest radius that leaves the neighbours the reach they ask for on both runs (a
    // bend always has a run either side of it).
    auto roomFor = [&](size_t i) {
        const size_t before = (i + n - 1) % n, after = (i + 1) % n;
        // What the neighbours leave of each run, the smaller counting. Runs of 50 and 40 m with 20
        // and 15 m taken leave 25 m, which at a 90° turn is a radius of 25 m.
        const double room = std::min(road.segmentLength(before) - askedReach(before),
                                     road.segmentLength(i) - askedReach(after));
        return std::max(0.0, room) / std::tan(std::abs(turnAt(road, i)) * kRadians / 2);
    };
    for (size_t i = 0; i < n; ++i) {
        if (fit.asked[i] <= 0) continue;
        // A radius set for this very point has to be met in full; the road's general radius may
        // shrink, as long as a bus can still get round.
        const bool asked = i < road.radii.size() && road.radii[i] > 0;
        if (asked && fit.radius[i] < fit.asked[i] - 1e-6)
            return name(i) + ": a radius of " + metres(fit.asked[i]) + " does not fit between its neighbours (" +
                   metres(roomFor(i)) + " would)";
        if (fit.radius[i] < least - 1e-6)
            return name(i) + ": the bend has room for a radius of " + metres(fit.radius[i]) +
                   "; a bus turning from its lane needs " + metres(std::ceil(least)) +
                   ": move the points apart or turn less here";
    }
    for (size_t i = 0; i < n; ++i) {
        const double h = pointHeight(road, i);
        if (h < 0 || h > kMaxHeight)
            return name(i) + ": height " + shortJson(h) + " is outside 0.." + metres(kMaxHeight);
    }
    const RoadCurve curve(road);
    const auto& at = curve.stations();
    const size_t pairs = road.closed ? n : n - 1;
    for (size_t i = 0; i < pairs; ++i) {
        const size_t j = (i + 1) % n;
        // Station 0 is at distance 0, so the last stretch of a loop runs to the full length
        // instead. Runs follow the curve, which is shorter than the lines between points where
        // bends cut the corners.
        const double run = (j == 0 ? curve.length() : at[j]) - at[i];
        const double rise = std::abs(pointHeight(road, j) - pointHeight(road, i));
        if (run > 0 && rise / run > kMaxGrade + 1e-9)
            return name(j) + ": the road climbs " + tenths(rise / run * 100) + "% from " + name(i) +
                   ", more than the " + std::to_string(std::lround(kMaxGrade * 100)) + "% a bus can climb";
    }
    return {};
}

}  // namespace nextstop
