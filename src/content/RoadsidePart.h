#pragma once
// What lines the roads: each stretch dressed in its theme (town, downtown, suburb,
// countryside, industrial, harbour), lot by lot down both sides of the route's road and of
// the layout's other streets, kept off every road, the fail zones, the stops' pavements and
// the roadside events' places. The layout's seed makes the same roadside every time.

#include <vector>

#include "content/LevelPart.h"

namespace nextstop::levelparts {

class RoadsidePlot;
class LotDresser;

class RoadsidePart : public LevelPart {
public:
    using LevelPart::LevelPart;
    void build();

private:
    void keepClear(RoadsidePlot& plot) const;
    // Both sides of `road`, lot by lot, in the theme `themeAt` says for a lot's middle.
    template <class ThemeAt>
    void line(const RoadCurve& road, LotDresser& dresser, ThemeAt themeAt) const;
};

}  // namespace nextstop::levelparts
