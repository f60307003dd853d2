#pragma once
// One side of a stretch of road and what stands along it: the dresser lines a lot with the
// buildings, plants and fixtures of its theme, each first claimed on the plot.

#include <functional>
#include <initializer_list>
#include <vector>

#include "content/RoadsideKit.h"
#include "content/RoadsidePlot.h"

namespace nextstop::levelparts {

// `side` of the road from `from` to `to` along it; distances out are from the kerb.
struct Lot {
    const RoadCurve* road = nullptr;
    double from = 0, to = 0;
    int side = 1;  // 1 right, -1 left

    double length() const { return to - from; }
    // A point `out` beyond the kerb where the road is `along` from the lot's middle.
    LevelPoint at(double along, double out) const;
    double headingAt(double along) const;
    double heightAt(double along) const;
    // A rectangle `length` along the road and `depth` deep from `out`, squared to the road there.
    Footprint plot(double along, double out, double length, double depth) const;
    // The same rectangle turned, if need be, so that its left (its front) faces the road.
    Footprint facingRoad(Footprint f) const;

private:
    RoadPose pose(double along) const;
};

class LotDresser {
public:
    struct Wants {
        bool buildings = false;  // the theme's buildings and fixtures
        bool plants = false;     // its trees, hedges, fields and rocks
    };
    LotDresser(RoadsideKit& kit, RoadsidePlot& plot, uint32_t seed, Wants wants, Ground ground)
        : kit_(kit), plot_(plot), dice_(seed), wants_(wants), ground_(ground) {}

    void dress(RoadsideTheme theme, const Lot& lot);

private:
    void town(const Lot& lot);
    void downtown(const Lot& lot);
    void suburb(const Lot& lot);
    void countryside(const Lot& lot);
    void industrial(const Lot& lot);
    void harbour(const Lot& lot);

    // Shared pieces of the themes.
    void trees(const Lot& lot, int count, double out, double crown);
    // A house of whole storeys, its roof one of `roofs` (dice picked); `porch` the share that
    // gets a door canopy, `shop` the share with an awning.
    bool house(const Lot& lot, double along, double out, double frontage, double depth, int storeys,
               std::initializer_list<Roof> roofs, double porch, double shop);
    void containerStack(LevelPoint at, double heading, int high);
    void containerYard(const Lot& lot, double out, double depth);
    bool shed(const Lot& lot, double out, double depth);
    // How far out from the kerb a fail zone begins, within `reach`, or 0.
    double waterOut(const Lot& lot, double reach) const;

    // Lays `lay` along the kerb from `a` to `b` (along the lot), `out` from the kerb and
    // `depth` deep, in straight pieces that follow a bend. A piece the plot refuses is halved
    // and each half tried again, down to `shortest`.
    void along(const Lot& lot, double a, double b, double out, double depth, double shortest,
               const std::function<bool(const Footprint&)>& lay);
    // Claims a run's piece and builds it.
    std::function<bool(const Footprint&)> solidRun(std::function<void(const Footprint&)> build);
    std::function<bool(const Footprint&)> hedgeRun(double height);
    std::function<bool(const Footprint&)> fenceRun(double height, FenceStyle style);

    Json leaves();
    Json pick(std::initializer_list<std::array<double, 3>> colours);
    Json awningColour();

    RoadsideKit& kit_;
    RoadsidePlot& plot_;
    Dice dice_;
    Wants wants_;
    Ground ground_;
    std::vector<Footprint> mounds_;  // beyond the ground, where the plot does not reach
};

}  // namespace nextstop::levelparts
