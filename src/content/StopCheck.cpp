/*
 * Decides whether the stops and the destination of a level fit its road, and words the first
 * reason they do not. Each place is first checked alone against the road's width, ends, bends,
 * slope, bridges, junctions and height, then against the places listed before it. An empty text
 * means no problem was found. On a closed road distances wrap round, which shifts covers by also
 * trying stretches one lap earlier and later.
 */
#include "content/StopCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nextstop {

namespace {

std::string metres(double m) { return std::to_string(static_cast<long long>(std::lround(m))) + " m"; }
// To a tenth of a metre, without a trailing ".0".
std::string tenths(double m) {
    // Rounds to whole tenths first: 3.46 becomes 35 and reads "3.5 m", while 7.02 becomes 70 and
    // reads "7 m".
    const long long t = std::llround(m * 10);
    return std::to_string(t / 10) + (t % 10 ? "." + std::to_string(t % 10) : "") + " m";
}

struct Place {
    std::string name;
    double at = 0;
    StopKind kind = StopKind::Kerb;
};

// The stretch a stop's guides take, from the funnel's mouth to its end.
struct Span {
    double from = 0, to = 0;
};

class Checker {
public:
    Checker(const LevelLayout& layout, const RoadCurve& curve)
        : layout_(layout), curve_(curve), length_(curve.length()), closed_(curve.closed()) {}

    std::string problem() const {
        std::vector<Place> places;
        // Stops past the end of stopKinds count as kerb stops, as does the destination below.
        for (size_t i = 0; i < layout_.stops.size(); ++i)
            places.push_back({"stops[" + std::to_string(i) + "]", layout_.stops[i],
                              i < layout_.stopKinds.size() ? layout_.stopKinds[i] : StopKind::Kerb});
        if (layout_.hasDestination) places.push_back({"destination", layout_.destination, StopKind::Kerb});
        for (size_t i = 0; i < places.size(); ++i) {
            std::string why = alone(places[i]);
            // Compares with earlier places only, so each pair is tested once and the later one is
            // named first in the message.
            for (size_t j = 0; why.empty() && j < i; ++j) why = apart(places[i], places[j]);
            if (!why.empty()) return places[i].name + ": " + why;
        }
        return {};
    }

private:
    std::string alone(const Place& p) const {
        const StopShape shape = stopShape(p.kind);
        const double before = shape.before() + kStopLineUp;
        if (curve_.width() / 2 < kStopChannel)
            return "the road is " + tenths(curve_.width()) + " wide; a stop's channel needs a lane of " +
                   tenths(kStopChannel) + ", on a road of " + tenths(2 * kStopChannel) + " or more";
        if (!closed_ && p.at < before)
            return metres(p.at) + " from the road's start; a bus needs " + metres(before) +
                   " of straight road before a stop";
        if (!closed_ && length_ - p.at < shape.after())
            return metres(length_ - p.at) + " from the road's end; a bus needs " + metres(shape.after()) +
                   " of straight road after a stop";
        for (const RoadBend& bend : curve_.bends())
            for (double shift : shifts()) {
                // Both are distances from the stop, negative behind it. A bend from 100 to 140
                // with the stop at 150 gives -50 and -10: it ends 10 m before the stop, which
                // fails if before is more than 10.
                const double begin = bend.begin + shift - p.at, end = bend.end + shift - p.at;
                if (begin <= 0 && end >= 0) return "inside a bend; a stop needs straight road";
                if (end < 0 && end > -before)
                    return metres(-end) + " after a bend; a bus needs " + metres(before) +
                           " of straight road before a stop";
                if (begin > 0 && begin < shape.after())
                    return metres(begin) + " before a bend; a bus needs " + metres(shape.after()) +
                           " of straight road after a stop";
            }
        const Span s = span(p);
        double steepest = 0;
        // Sampled a metre apart from the funnel's mouth; the absolute value makes downhill count
        // like uphill.
        for (double d = s.from; d <= s.to; d += 1) steepest = std::max(steepest, std::abs(curve_.gradeAt(d)));
        if (steepest > kStopMaxGrade)
            return "on a " + std::to_string(static_cast<int>(std::lround(steepest * 100))) +
                   "% climb; a stop needs road within " + std::to_string(static_cast<int>(kStopMaxGrade * 100)) + "%";
        for (size_t i = 0; i < layout_.bridges.size(); ++i)
            if (overlap(s, {layout_.bridges[i].from, layout_.bridges[i].to}))
                return "its guides reach onto bridges[" + std::to_string(i) +
                       "]; a stop needs ground beside the road for its shelter";
        for (size_t i = 0; i < layout_.sideStreets.size(); ++i) {
            const LevelSideStreet& street = layout_.sideStreets[i];
            // A junction is given by its middle, so half the street's width lies on each side: at
            // 200 and 10 wide it takes 195 to 205.
            if (overlap(s, {street.at - street.width / 2, street.at + street.width / 2}))
                return "its guides cross the junction of sideStreets[" + std::to_string(i) + "]";
        }
        // The shelter, the bay and the passengers' walk to and from the door stand on the ground.
        double highest = 0;
        // highest starts at 0, so road below that height cannot fail here.
        for (double d = s.from; d <= s.to; d += 1) highest = std::max(highest, curve_.poseAt(d).height);
        if (highest > kStopRaised)
            return std::string(p.kind == StopKind::Bay ? "a bay" : "a stop") +
                   " needs level ground beside the road, which is " + metres(highest) + " up here";
        return {};
    }

    std::string apart(const Place& p, const Place& other) const {
        if (!overlap(span(p), span(other))) return {};
        // need covers this place coming after the other; the max in the message also covers the
        // opposite order, so the figure given is enough whichever comes first.
        const double need = stopShape(p.kind).before() + stopShape(other.kind).after();
        double gap = std::abs(p.at - other.at);
        // The shorter way round counts: on a 1000 m loop, stops at 50 and 980 are 70 m apart, not
        // 930.
        if (closed_) gap = std::min(gap, length_ - gap);
        return "its guides overlap those of " + other.name + ", " + metres(gap) + " away; stops need " +
               metres(std::max(need, stopShape(other.kind).before() + stopShape(p.kind).after())) +
               " between them";
    }

    Span span(const Place& p) const {
        const StopShape shape = stopShape(p.kind);
        return {p.at - shape.before(), p.at + shape.after()};
    }

    // The same stretch a lap earlier and later, on a closed road.
    std::vector<double> shifts() const {
        if (!closed_) return {0};
        return {-length_, 0, length_};
    }

    // The comparisons are strict, so stretches that only touch do not overlap. On a 1000 m loop,
    // -20 to 30 meets 970 to 990 through the shift of -1000, which gives -30 to -10.
    bool overlap(Span a, Span b) const {
        for (double shift : shifts())
            if (a.from < b.to + shift && b.from + shift < a.to) return true;
        return false;
    }

    const LevelLayout& layout_;
    const RoadCurve& curve_;
    double length_;
    bool closed_;
};

}  // namespace

StopShape stopShape(StopKind kind) {
    // A bay's funnels carry the bus a whole lane across; a kerb stop's only ease it in.
    return kind == StopKind::Bay ? StopShape{40, 20} : StopShape{25, 12};
}

double bayShift(double width) { return width / 4 + 1; }

std::string stopProblem(const LevelLayout& layout, const RoadCurve& curve) { return Checker(layout, curve).problem(); }

}  // namespace nextstop
