/*
 * Lines the route's road and the other streets with lots, after marking on a plot what must stay
 * clear. Roads, stops and event places have to be on the plot before the first lot is dressed,
 * since a claim is checked only against what is already there. The route goes first, so its lots
 * win ground that a street's lots also reach. One dresser serves all the roads, so their order
 * also settles which rolls a lot gets.
 */
#include "content/RoadsidePart.h"

#include "content/StopCheck.h"

#include <algorithm>
#include <cmath>

#include "content/EdgePart.h"
#include "content/FinishPart.h"
#include "content/RoadPart.h"
#include "content/RoadsideLot.h"

namespace nextstop::levelparts {

namespace {
constexpr double kLot = 30;  // metres of kerb a lot spans: a house and its garden, or two blocks
}  // namespace

void RoadsidePart::build() {
    const LevelScenery& scenery = layout_.scenery;
    if (!scenery.houses && !scenery.trees) return;
    const Ground usable = insideEdge(groundFor(layout_));
    RoadsidePlot plot(layout_, usable);
    plot.addCurve(curve_);
    // Kept to the end of the build, because the lots made in the last loop point at these curves.
    std::vector<RoadCurve> streets;
    streets.reserve(layout_.streets.size());
    for (const LevelStreet& street : layout_.streets) plot.addCurve(streets.emplace_back(street.road));
    // A side of 0 means the street leaves both ways. These streets are only kept clear and get no
    // lots of their own.
    for (const LevelSideStreet& street : layout_.sideStreets)
        for (int side : {-1, 1})
            if (street.side == 0 || street.side == side) {
                const SideStreetLine l = sideStreetLine(curve_, street, side);
                plot.addRoad(l.from, l.to, street.width);
            }
    keepClear(plot);
    RoadsideKit kit(objects_, look().lampsLit);
    LotDresser dresser(kit, plot, scenery.seed, {scenery.houses, scenery.trees}, usable);
    line(curve_, dresser, [&](double at) { return scenery.themeAt(at); });
    // A street has no themes of its own: a lot takes the theme of the route's point nearest its
    // middle.
    for (const RoadCurve& street : streets)
        line(street, dresser, [&](double at) { return scenery.themeAt(curve_.nearest(street.poseAt(at).at).along); });
}

// The stops' pavements and shelters, and the places of the roadside events.
void RoadsidePart::keepClear(RoadsidePlot& plot) const {
    // Centred `forward` along the road and `out` to its right, negative for left. The place is
    // taken even where it overlaps another.
    auto reserve = [&](double at, double forward, double out, double length, double depth) {
        const RoadPose pose = curve_.poseAt(at);
        plot.reserve({ahead(pose.at, pose.heading, forward, out), pose.heading, length / 2, depth / 2});
    };
    const double kerb = width() / 2;
    // A stop's guides, funnels and shelter, from the kerb out past its pavement.
    auto reserveStop = [&](double at, StopKind kind) {
        const StopShape shape = stopShape(kind);
        const double inner = kerb - 0.5;
        // On a road 8 wide a kerb stop is kept clear from 3.5 to 10.5 right of the centre line; a
        // bay moves the far edge out by its shift.
        const double outer = width() / 4 + (kind == StopKind::Bay ? bayShift(width()) : 0) + 8.5;
        // The shift forward makes the length run from `before` behind the stop to `after` ahead:
        // 20 and 10 centre it at -5, reaching -20 to 10.
        reserve(at, (shape.after() - shape.before()) / 2, (inner + outer) / 2, shape.before() + shape.after(),
                outer - inner);
    };
    // The list of kinds may be shorter than the stops; those past its end count as kerb stops.
    for (size_t i = 0; i < layout_.stops.size(); ++i)
        reserveStop(layout_.stops[i], i < layout_.stopKinds.size() ? layout_.stopKinds[i] : StopKind::Kerb);
    if (layout_.hasDestination) reserveStop(layout_.destination, StopKind::Kerb);
    if (layout_.hasFinish)
        for (double side : {-1.0, 1.0}) reserve(layout_.finish, 0, side * (kerb + kFinishPostOut), 6, 4);
    // Both pavements are kept, from 2.5 inside the kerb to 5.5 beyond it.
    for (double at : layout_.walkers)
        for (double side : {-1.0, 1.0}) reserve(at, 0, side * (kerb + 1.5), 8, 8);
    for (double at : layout_.gates) reserve(at, 0, kerb + kDriveway / 2, kGateWidth + 6, kDriveway + 3);
    for (double at : layout_.traffic) reserve(at, 0, kerb + (kTrafficOut + 4) / 2, 2 * kCarGap + 8, kTrafficOut + 4);
    for (double at : layout_.stones) {
        const double reach = kHillIn + kHillAcross + 2;
        reserve(at, 0, kerb + reach / 2, kHillAlong + 6, reach);
    }
}

template <class ThemeAt>
void RoadsidePart::line(const RoadCurve& road, LotDresser& dresser, ThemeAt themeAt) const {
    // Rounded to whole lots that share the length evenly: 100 m makes 3 of 33.3. A road too short
    // for half a lot still gets one.
    const size_t lots = std::max<size_t>(1, static_cast<size_t>(std::lround(road.length() / kLot)));
    const double length = road.length() / static_cast<double>(lots);
    for (size_t i = 0; i < lots; ++i)
        for (int side : {1, -1}) {
            const Lot lot{&road, i * length, (i + 1) * length, side};
            // Asked once at the middle, so a lot keeps one theme even where the theme changes
            // within it.
            dresser.dress(themeAt((lot.from + lot.to) / 2), lot);
        }
}

}  // namespace nextstop::levelparts
