// The built-up themes: the town of houses and trees, downtown's blocks over a lit pavement,
// and the suburb's houses in gardens behind their hedges and fences.
#include "content/RoadsideLot.h"

namespace nextstop::levelparts {

namespace {
constexpr double kRaisedRoad = 0.3;  // metres: beside a road this high, nothing stands at the kerb
constexpr double kLampBack = 2.2;    // from the kerb: clear of a long bus's front swinging over it
const Json kWhite = Json::array({1, 1, 1, 1});
}  // namespace

void LotDresser::town(const Lot& lot) {
    if (wants_.buildings && dice_.unit() >= 0.25) {
        const double across = dice_.between(8, 14), frontage = dice_.between(8, 14);
        const int storeys = 2 + static_cast<int>(dice_.unit() * 3);
        house(lot, dice_.between(-4, 4), 12, frontage, across, storeys,
              {Roof::Parapet, Roof::Parapet, Roof::Gable, Roof::GableChimney, Roof::Hip, Roof::HipChimney}, 0.2, 0.35);
    }
    if (wants_.plants) trees(lot, 2, 4.5, 3.2);
}

void LotDresser::downtown(const Lot& lot) {
    if (!wants_.buildings) {
        if (wants_.plants) trees(lot, 2, 2.5, 2.6);
        return;
    }
    const double half = lot.length() / 2;
    const bool kerbside = lot.heightAt(0) < kRaisedRoad;
    if (kerbside) {
        along(lot, -half, half, 0.5, 4, 3, [&](const Footprint& f) {
            if (!plot_.free(f, 0.3)) return false;
            kit_.cover("Pavement", f, 0.15, "Pavement", kWhite);
            return true;
        });
        // Staggered from one side to the other, one a lot.
        const double lampAt = lot.side > 0 ? -half / 2 : half / 2;
        const Footprint lamp = lot.plot(lampAt, kLampBack, 0.5, 0.5);
        if (plot_.claim(lamp, 0.5)) kit_.streetLamp(lamp.center, lot.headingAt(lampAt) - lot.side * 90);
        // Now and then a bench between the lamps, facing the road.
        const Footprint bench = lot.facingRoad(lot.plot(-lampAt, kLampBack + 0.6, 2.8, 0.8));
        if (dice_.unit() < 0.3 && plot_.claim(bench, 0.5)) kit_.bench(bench, 0.15);
        if (wants_.plants && dice_.unit() < 0.35) trees(lot, 1, 2.6, 2.4);
    }
    // One or two blocks filling the frontage, behind the pavement.
    const int blocks = lot.length() > 24 && dice_.unit() < 0.6 ? 2 : 1;
    const double gap = 1.5, width = (lot.length() - gap * (blocks + 1)) / blocks;
    for (int b = 0; b < blocks; ++b) {
        const double centre = -half + gap + width / 2 + b * (width + gap);
        const double depth = dice_.between(14, 24);
        const int storeys = dice_.unit() < 0.25 ? 3 + static_cast<int>(dice_.unit() * 3) : 6 + static_cast<int>(dice_.unit() * 11);
        const double height = storeys * RoadsideKit::kStorey;
        const Json facade = pick({{0.72, 0.72, 0.74}, {0.82, 0.76, 0.64}, {0.55, 0.62, 0.72}, {0.64, 0.52, 0.46},
                                  {0.9, 0.9, 0.88}});
        const Footprint f = lot.facingRoad(lot.plot(centre, 5, width, depth));
        // The shop floor: darker glass a little proud of the facade, one storey high. It is
        // what is claimed, so that it too keeps out of a fail zone the block only touches.
        Footprint base = f;
        base.halfLength += 0.12, base.halfWidth += 0.12;
        if (!plot_.claim(base, 1)) continue;
        kit_.building("Block", f, height, "Facade", facade);
        kit_.roof(Roof::ParapetPlant, f, height, "Rooftop", kWhite);
        kit_.cover("Shopfront", base, RoadsideKit::kStorey, "Shopfront", kWhite);
        if (dice_.unit() < 0.6) kit_.awning(f, 0, 2 * f.halfLength - 2, awningColour());
        // Balconies up the front of a block of flats, one column or two.
        if (storeys >= 5 && dice_.unit() < 0.5) {
            const int columns = f.halfLength > 7 ? 2 : 1;
            for (int c = 0; c < columns; ++c)
                kit_.balconies(f, columns == 1 ? 0 : (c ? 1 : -1) * f.halfLength / 2, storeys - 1, facade);
        }
    }
}

void LotDresser::suburb(const Lot& lot) {
    const double half = lot.length() / 2;
    const double path = dice_.between(-3, 3);
    if (wants_.buildings && dice_.unit() < 0.85) {
        const double frontage = dice_.between(8, 12), across = dice_.between(7, 10);
        const int storeys = dice_.unit() < 0.35 ? 1 : 2;
        if (house(lot, path, 8, frontage, across, storeys,
                  {Roof::Gable, Roof::GableChimney, Roof::Gable, Roof::Hip, Roof::HipChimney}, 0.7, 0)) {
            const Footprint walk = lot.plot(path, 1.3, 1.4, 6.5);
            if (plot_.free(walk, 0.5)) kit_.cover("GardenPath", walk, 0.05, "Pavement", kWhite);
        }
    }
    const bool kerbside = lot.heightAt(0) < kRaisedRoad;
    const bool hedge = dice_.unit() < 0.6;
    if (kerbside && hedge && wants_.plants) {
        along(lot, -half + 0.3, path - 1.2, 0.6, 0.8, 2, hedgeRun(1.2));
        along(lot, path + 1.2, half - 0.3, 0.6, 0.8, 2, hedgeRun(1.2));
    } else if (kerbside && !hedge && wants_.buildings) {
        along(lot, -half + 0.3, path - 1.2, 0.9, 0.12, 2, fenceRun(1.0, FenceStyle::Picket));
        along(lot, path + 1.2, half - 0.3, 0.9, 0.12, 2, fenceRun(1.0, FenceStyle::Picket));
    }
    if (wants_.plants) {
        const double side = dice_.unit() < 0.5 ? -1 : 1;
        const double crown = dice_.between(2.6, 3.6);
        const Json colour = leaves();
        const Footprint f = lot.plot(side * (half - 3.5), 2.2, crown, crown);
        if (plot_.claim(f, 0.5)) kit_.tree(f.center, crown, dice_.between(2.4, 3.2), colour);
        if (dice_.unit() < 0.5) trees(lot, 1, 22, 4);
    }
}

}  // namespace nextstop::levelparts
