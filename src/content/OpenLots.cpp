// The countryside: fields behind hedgerows, now and then a farmyard, trees and rocks about,
// and hills on the horizon beyond the world's edge.
#include <algorithm>
#include <cmath>

#include "content/RoadsideLot.h"

namespace nextstop::levelparts {

namespace {
const Json kWhite = Json::array({1, 1, 1, 1});
constexpr double kHedgeOut = 2.5;
// Further out than the hedge, so that the hedge stands between the road and the crop.
constexpr double kFieldOut = 4.5;
constexpr double kHorizon = 220;  // metres from the kerb to the world's edge within which hills show
}  // namespace

void LotDresser::countryside(const Lot& lot) {
    const double half = lot.length() / 2;
    bool farm = false;
    // Set only once the barn's ground is claimed, so a lot where the barn finds no room still gets
    // its field.
    if (wants_.buildings && dice_.unit() < 0.15) {
        // Held 6 m short of the lot: a 22 m lot allows at most 16 m of barn, whatever the dice
        // give.
        const double frontage = std::min(lot.length() - 6, dice_.between(14, 20)), across = dice_.between(10, 13);
        const Footprint barn = lot.plot(-2, 10, frontage, across);
        if (plot_.claim(barn, 1)) {
            farm = true;
            const double height = dice_.between(5, 7);
            const Json tint = pick({{0.62, 0.18, 0.14}, {0.5, 0.36, 0.24}});
            // The claim is made on the plot as laid out; walls, roof and door all take this one
            // turned copy, so that they agree on which side is the front.
            const Footprint faced = lot.facingRoad(barn);
            kit_.building("Barn", faced, height, "Barn", tint);
            kit_.roof(Roof::Barn, faced, height, "Rooftop", kWhite);
            kit_.bigDoor(faced, 0, 4, 4, true, tint);
            const double radius = dice_.between(2.2, 3);
            const Footprint silo = lot.plot(half - radius - 1, 11, 2 * radius, 2 * radius);
            // The dice come before the claim, so a silo that is not wanted takes no ground from
            // what follows.
            if (dice_.unit() < 0.6 && plot_.claim(silo, 1)) kit_.silo(silo.center, dice_.between(10, 15), radius);
        }
    }
    if (!wants_.plants) return;
    // A hedgerow, with a field gate now and then.
    if (dice_.unit() < 0.25) {
        // The gap is 4 m wide, and keeping its middle 4 m from the lot's ends leaves a hedge run
        // of at least 2 m on either side.
        const double gate = dice_.between(-half + 4, half - 4);
        along(lot, -half, gate - 2, kHedgeOut, 1, 3, hedgeRun(1.5));
        along(lot, gate + 2, half, kHedgeOut, 1, 3, hedgeRun(1.5));
    } else {
        along(lot, -half, half, kHedgeOut, 1, 3, hedgeRun(1.5));
    }
    if (!farm) {
        const Json crop = pick({{0.86, 0.76, 0.38}, {0.46, 0.66, 0.26}, {0.48, 0.36, 0.24}, {0.9, 0.84, 0.22},
                                {0.36, 0.58, 0.3}});
        // Narrower where a bend or a neighbour leaves less room.
        for (double depth = dice_.between(30, 60); depth > 8; depth /= 2) {
            // Each try halves the depth: 50 m, then 25, then 12.5, and then the lot goes without a
            // field.
            const Footprint field = lot.plot(0, kFieldOut, lot.length() - 1.2, depth);
            if (!plot_.free(field, 1)) continue;
            kit_.cover("Field", field, 0.04, "Field", crop);
            break;
        }
    }
    if (dice_.unit() < 0.55) trees(lot, 1, dice_.between(8, 45), 4.5);
    if (dice_.unit() < 0.3) {
        const double size = dice_.between(0.9, 2.4);
        // This local hides the along that lays hedge runs, until the end of the block.
        const double along = dice_.between(-half + 2, half - 2), out = dice_.between(6, 35);
        const Footprint f = lot.plot(along, out, size, size);
        if (plot_.claim(f, 1)) kit_.rock(f.center, size, dice_.between(0, 360));
    }
    if (dice_.unit() < 0.12) {
        // Straight out from the kerb to the barrier, and a hill just past it.
        const LevelPoint from = lot.at(0, 0), step = lot.at(0, 1);
        // The step for one metre outwards, so dx and dz say how fast each axis nears the world's
        // edge.
        const double dx = step.x - from.x, dz = step.z - from.z;
        const double toX = dx > 0 ? ground_.center.x + ground_.width / 2 - from.x : from.x - (ground_.center.x - ground_.width / 2);
        const double toZ = dz > 0 ? ground_.center.z + ground_.depth / 2 - from.z : from.z - (ground_.center.z - ground_.depth / 2);
        // The side reached first counts. With dx = 0.6 and 60 m to go in x, that side is 100 m out
        // along the line; an axis that hardly moves is left out, which also avoids dividing by
        // zero.
        const double edge = std::min(std::abs(dx) > 1e-6 ? toX / std::abs(dx) : INFINITY,
                                     std::abs(dz) > 1e-6 ? toZ / std::abs(dz) : INFINITY);
        const double across = dice_.between(70, 150), height = dice_.between(12, 30);
        if (edge < kHorizon) {
            // Puts the hill's near foot 12 m beyond the edge: one 100 m across is centred 62 m
            // past it.
            const double out = edge + across / 2 + 12;
            // Smaller than the mound itself, so hills may run into each other at their feet while
            // their middles keep apart.
            const Footprint hill{lot.at(0, out), 0, across * 0.4, across / 2};
            const bool apart = std::none_of(mounds_.begin(), mounds_.end(),
                                            [&](const Footprint& m) { return gapBetween(m, hill) < 0.3 * across; });
            if (apart && !plot_.inFailZone(hill)) {
                // Remembered so that hills drawn later are measured against this one.
                mounds_.push_back(hill);
                kit_.mound(hill.center, across, height);
            }
        }
    }
}

}  // namespace nextstop::levelparts
