#pragma once
// A level's plan seen from above, for the people who design levels: the roads at their width
// with kerbs, bridges, the fail zones (water blue, dry drops hatched), the route's direction
// along the driving lane, the start, the stops numbered in serving order, the terminus (or an
// open road's end), the checkpoints and each roadside event as a symbol, with a legend, a
// title (name, route length, countdown) and a scale bar. North (+z) is up, +x to the right.
//
// Some 2 pixels a metre: fewer for a large level, so the picture stays within 2048 pixels a
// side, more for a small one, so it is at least some 800.

#include <string>
#include <utility>

#include "content/LevelLayout.h"
#include "content/MapCanvas.h"
#include "content/RoadCurve.h"

namespace nextstop {

class LevelMap {
public:
    // The colours a reader tells things apart by.
    static constexpr Rgba kGrass{143, 181, 115}, kRoad{74, 77, 82}, kKerb{226, 224, 216};
    static constexpr Rgba kWater{64, 115, 179}, kDrop{168, 166, 160};
    static constexpr Rgba kStart{36, 168, 64}, kStop{28, 98, 200}, kTerminus{204, 40, 40};

    // The layout must have been read by parseLevelLayout (its road makes a curve).
    LevelMap(const LevelLayout& layout, std::string name);

    int width() const { return width_; }
    int height() const { return height_; }
    double pixelsPerMetre() const { return scale_; }
    // Where a point on the ground lands in the picture.
    Pixel toPixel(LevelPoint p) const;
    // The plan itself in the picture, without the title band and the legend: its top-left
    // and bottom-right corners.
    std::pair<Pixel, Pixel> plan() const;

    // The picture; without `letters` it carries no text (no title, numbers or labels).
    MapImage draw(const MapLettering* letters = nullptr) const;

private:
    class Painter;

    const LevelLayout& layout_;
    std::string name_;
    RoadCurve curve_;
    double minX_ = 0, maxZ_ = 0;  // the ground's top-left corner in the picture
    double scale_ = 2;
    int width_ = 0, height_ = 0;
};

}  // namespace nextstop
