// The working themes: the industrial estate's fenced yards of sheds, chimneys and container
// stacks, and the harbour, whose quays run down to the water where the layout puts some.
#include <algorithm>

#include "content/RoadsideLot.h"

namespace nextstop::levelparts {

namespace {
const Json kWhite = Json::array({1, 1, 1, 1});
constexpr double kFenceOut = 1.5;
constexpr double kFenceHeight = 2.2;
constexpr double kYardOut = 5;
constexpr double kQuayReach = 45;   // water further out than this from the kerb gets no quay
constexpr double kCraneRoom = 14;   // a quay this deep takes a crane
constexpr double kBollardEvery = 10;
}  // namespace

void LotDresser::industrial(const Lot& lot) {
    const double half = lot.length() / 2;
    if (wants_.buildings) {
        // A fence along the yard's front, with a gate gap more often than not.
        if (dice_.unit() < 0.6) {
            const double gate = dice_.between(-half + 5, half - 5);
            along(lot, -half + 0.3, gate - 3.5, kFenceOut, 0.12, 3, fenceRun(kFenceHeight, FenceStyle::Palisade));
            along(lot, gate + 3.5, half - 0.3, kFenceOut, 0.12, 3, fenceRun(kFenceHeight, FenceStyle::Palisade));
            const Footprint car = lot.plot(gate + dice_.between(-1, 1), kFenceOut + 0.6, 4.4, 1.9);
            if (dice_.unit() < 0.35 && plot_.claim(car, 1))
                kit_.parkedCar(car.center, car.heading + (dice_.unit() < 0.5 ? 0 : 180),
                               pick({{0.8, 0.1, 0.1}, {0.9, 0.9, 0.9}, {0.15, 0.2, 0.3}, {0.3, 0.45, 0.7}}));
        } else {
            along(lot, -half + 0.3, half - 0.3, kFenceOut, 0.12, 3, fenceRun(kFenceHeight, FenceStyle::Palisade));
        }
        const double depth = dice_.between(14, 26);
        if (dice_.unit() < 0.55) {
            if (shed(lot, kYardOut, depth) && dice_.unit() < 0.35) {
                const double radius = dice_.between(0.9, 1.4);
                for (double end : {half - 2, -half + 2}) {
                    const Footprint f = lot.plot(end, kYardOut + depth + 2, 2 * radius, 2 * radius);
                    if (!plot_.claim(f, 1)) continue;
                    kit_.chimney(f.center, dice_.between(18, 32), radius);
                    break;
                }
            }
        } else {
            containerYard(lot, kYardOut, depth);
        }
    }
    if (wants_.plants && dice_.unit() < 0.2) trees(lot, 1, kFenceOut + 3, 3);
}

void LotDresser::harbour(const Lot& lot) {
    if (!wants_.buildings) return;
    const double half = lot.length() / 2;
    const double water = waterOut(lot, kQuayReach);
    if (water == 0) {
        // The landward side: warehouses and stacks behind a fence.
        if (dice_.unit() < 0.4)
            along(lot, -half + 0.3, half - 0.3, kFenceOut, 0.12, 3, fenceRun(kFenceHeight, FenceStyle::Palisade));
        if (dice_.unit() < 0.5 || !shed(lot, kYardOut, dice_.between(16, 28))) containerYard(lot, kYardOut, 14);
        return;
    }
    // The quay: concrete from the kerb to the water's edge, bollards along it, and cranes.
    // The water and its fail zone are the layout's; the quay only meets them.
    double edge = water - 0.5;
    for (int tries = 0; tries < 4 && edge > 2; ++tries, edge -= 1.5) {
        const Footprint apron = lot.plot(0, 0.4, lot.length() + 0.1, edge - 0.4);
        if (!plot_.free(apron, 0.3)) continue;
        kit_.cover("Quay", apron, 0.06, "Quay", kWhite);
        along(lot, -half, half, edge - 0.5, 0.5, 3, [&](const Footprint& f) {
            if (!plot_.free(f, 0.3)) return false;
            kit_.cover("QuayEdge", f, 0.3, "Concrete", kWhite);
            return true;
        });
        break;
    }
    for (double at = -half + kBollardEvery / 2; at < half; at += kBollardEvery) {
        const Footprint f = lot.plot(at, edge - 1.6, 0.5, 0.5);
        if (plot_.claim(f, 0.5)) kit_.bollard(f.center);
    }
    if (edge < kCraneRoom) return;
    if (dice_.unit() < 0.2) {
        const Footprint legs = lot.plot(0, 2.5, 8, edge - 5);
        if (plot_.claim(legs, 1)) kit_.crane(legs, dice_.between(18, 24), 14);
    } else if (dice_.unit() < 0.5) {
        const Footprint f = lot.plot(dice_.between(-half / 2, half / 2), edge / 2 - 3, RoadsideKit::kContainerLength + 0.2,
                                     RoadsideKit::kContainerWidth + 0.2);
        if (plot_.claim(f, 1)) containerStack(f.center, f.heading, 1 + static_cast<int>(dice_.unit() * 2));
    }
}

}  // namespace nextstop::levelparts
