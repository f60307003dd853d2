/*
 * Measures a level's layout and draws it as a plan seen from above. The constructor finds the
 * ground that everything drawn covers, then fixes one scale and the picture's size from it;
 * toPixel() turns ground points into pixels with those stored values, so the drawing and its
 * callers agree on where things land. draw() makes a fresh image of that size and lets a Painter
 * fill it layer by layer, each layer covering the ones before, so the order of the calls in
 * paint() matters. The map and the legend share their symbol functions, which keeps the two alike.
 */
#include "content/LevelMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "content/LevelPart.h"
#include "content/RoadPart.h"

namespace nextstop {

namespace {
using levelparts::ahead;

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kMargin = 25;         // metres of ground round everything drawn
constexpr double kPixelsPerMetre = 2;  // unless the level is very large or very small
constexpr double kMostPixelsPerMetre = 8;
constexpr int kLargestSide = 2048, kSmallestSide = 800;
constexpr int kTitleBand = 64, kLegendWidth = 250;
constexpr int kLegendRow = 28, kLegendTop = 56;
// The most rows entries() can return: eleven kinds listed there, counting the terminus and the
// road's end as one because they exclude each other, plus the six rows of eventKinds(). The
// constructor reserves the legend's height from this number, so a new kind must raise it or the
// last row can fall off a short picture.
constexpr int kLegendRows = 17;  // every kind of thing the map shows
// Also counted in the constructor's extents, so a change here moves the edges of the ground too.
constexpr double kKerbWidth = 0.6;          // metres drawn either side of the asphalt
constexpr double kArrowEvery = 40;      // metres along the route
constexpr double kEventOut = 5;         // a roadside symbol's metres out from the kerb
constexpr double kSymbol = 7;           // pixels: a symbol's half size
constexpr double kStopRadius = 11;      // pixels

constexpr Rgba kGrass = LevelMap::kGrass, kWater = LevelMap::kWater, kDrop = LevelMap::kDrop, kDropLines{104, 102, 98};
constexpr Rgba kAsphalt = LevelMap::kRoad, kKerbColour = LevelMap::kKerb, kDeck{186, 178, 166}, kRailing{52, 52, 56};
const Rgba kStreetEnd{128, 84, 60}, kArrow{255, 255, 255, 215}, kCheckpoint{255, 146, 0};
constexpr Rgba kStart = LevelMap::kStart, kStop = LevelMap::kStop, kTerminus = LevelMap::kTerminus;
const Rgba kEnd{24, 24, 24};
const Rgba kWalkers{204, 60, 204}, kGate{150, 100, 50}, kTraffic{96, 64, 168}, kStones{112, 92, 72};
const Rgba kHorn{250, 206, 40}, kRewind{24, 186, 200};
const Rgba kWhite{255, 255, 255}, kInk{34, 36, 40}, kTitleBack{40, 44, 52}, kPanel{246, 244, 238};

// Forward and right of a heading, in the picture's pixels (its y runs down, north is up).
std::pair<Pixel, Pixel> axes(double heading) {
    // Headings are in degrees clockwise from north. Heading 0 gives forward (0, -1), up the
    // picture, and right (1, 0); heading 90 gives forward (1, 0) and right (0, 1), which is down.
    const double s = std::sin(heading * kRadians), c = std::cos(heading * kRadians);
    return {{s, -c}, {c, s}};
}

// Degrees the centre line turns at b, coming from a and going on to c.
double turnBetween(const RoadPose& a, const RoadPose& b, const RoadPose& c) {
    // Both angles are compass headings, x before z in atan2, so a positive result is a turn to the
    // right.
    const double in = std::atan2(b.at.x - a.at.x, b.at.z - a.at.z), out = std::atan2(c.at.x - b.at.x, c.at.z - b.at.z);
    // strip() passes b again as c at the end of an open road, where there is no direction to go on
    // to; that counts as no turn.
    if (c.at.x == b.at.x && c.at.z == b.at.z) return 0;
    // The remainder brings the difference into -180 to 180: from heading 170 to -170 the raw
    // difference is -340, which becomes a turn of 20.
    return std::remainder(out - in, 2 * std::numbers::pi) / kRadians;
}

Pixel offset(Pixel p, Pixel along, double by) { return {p.x + along.x * by, p.y + along.y * by}; }

std::string clock(int minutes, int seconds) {
    // Adding the two up first carries seconds past 59 into the minutes: 1 minute 75 seconds is 135
    // in all and reads 2:15.
    const int total = minutes * 60 + seconds, s = total % 60;
    return std::to_string(total / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// The longest round length whose bar fits in `room` pixels.
double scaleBarMetres(double room, double scale) {
    // Must stay in ascending order, since the last length that fits is kept. With 200 pixels of
    // room at 2 pixels a metre, 100 m takes exactly 200 and wins over 50 m. If not even 5 m fits,
    // 5 is still returned.
    constexpr std::array<double, 13> lengths{5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 5000, 10000};
    double best = lengths.front();
    for (double l : lengths)
        if (l * scale <= room) best = l;
    return best;
}
}  // namespace

// Keeps only a reference to the layout, which draw() reads again, so the layout must outlive the
// map. The steps build on each other: extents, margin, scale, then the size in pixels.
LevelMap::LevelMap(const LevelLayout& layout, std::string name)
    : layout_(layout), name_(std::move(name)), curve_(layout.road) {
    // The limits start inside out, so the first point taken sets all four.
    double minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    auto take = [&](LevelPoint p, double reach) {
        minX = std::min(minX, p.x - reach), maxX = std::max(maxX, p.x + reach);
        minZ = std::min(minZ, p.z - reach), maxZ = std::max(maxZ, p.z + reach);
    };
    // The samples are enough, because strip() draws the road as straight pieces from one sample to
    // the next.
    auto takeRoad = [&](const RoadCurve& curve) {
        for (const RoadSample& s : curve.samples()) take(s.pose.at, curve.width() / 2 + kKerbWidth);
    };
    takeRoad(curve_);
    for (const LevelStreet& s : layout.streets) takeRoad(RoadCurve(s.road));
    for (const LevelSideStreet& street : layout.sideStreets)
        for (int side : {-1, 1})
            if (street.side == 0 || street.side == side)
                take(levelparts::sideStreetLine(curve_, street, side).to, street.width / 2 + kKerbWidth);
    // Zones lie square to the axes, so two opposite corners give their whole extent.
    for (const LevelFailZone& z : layout.failZones) {
        take({z.center.x - z.width / 2, z.center.z - z.depth / 2}, 0);
        take({z.center.x + z.width / 2, z.center.z + z.depth / 2}, 0);
    }
    // A start on the road already lies within the samples' reach; one off it may stand anywhere.
    if (!layout.start.onRoad) take(layout.start.point, 0);
    minX -= kMargin, maxX += kMargin, minZ -= kMargin, maxZ += kMargin;
    const double across = maxX - minX, deep = maxZ - minZ;

    // The largest scale at which the ground, with the legend beside it and the title above, fits a
    // square of `side` pixels. Ground 3596 m across and 1000 m deep in 2048 pixels gives min(1798
    // / 3596, 1984 / 1000), so 0.5.
    auto fitting = [&](int side) {
        return std::min((side - kLegendWidth) / across, (side - kTitleBand) / deep);
    };
    scale_ = std::min(kPixelsPerMetre, fitting(kLargestSide));
    const double largest = std::max(across * scale_ + kLegendWidth, deep * scale_ + kTitleBand);
    // Grows only when even the longer side falls short of the smallest size. Ground of 200 by 100
    // m at scale 2 makes 650 by 264 pixels, so it is enlarged.
    if (largest < kSmallestSide) {
        // The larger of the two ratios brings both sides up to the smallest size: for 200 by 100 m
        // it is max(550 / 200, 736 / 100) = 7.36, giving 1722 by 800 pixels.
        const double growing = std::max((kSmallestSide - kLegendWidth) / across, (kSmallestSide - kTitleBand) / deep);
        // The two caps can hold the picture below that size. Ground of 60 by 60 m would need 12.27
        // pixels a metre, gets 8, and ends 730 pixels wide.
        scale_ = std::min({growing, fitting(kLargestSide), kMostPixelsPerMetre});
    }
    minX_ = minX, maxZ_ = maxZ;
    // Rounded up, but never past the largest side when the scale was fitted to it.
    auto pixels = [](double length, int extra) {
        // The small amount taken off before rounding up keeps floating-point error from adding a
        // pixel: a length a hair over 1798 stays 1798.
        return std::min(static_cast<int>(std::ceil(length - 1e-6)) + extra, kLargestSide);
    };
    width_ = pixels(across * scale_, kLegendWidth);
    // Wide, shallow ground still leaves room for a full legend: 100 m deep at scale 2 needs only
    // 264 pixels, but the picture is made 596 high. The extra height lies below the measured
    // ground and keeps the grass colour.
    height_ = std::max(pixels(deep * scale_, kTitleBand),
                       kTitleBand + kLegendTop + kLegendRows * kLegendRow);
}

std::pair<Pixel, Pixel> LevelMap::plan() const {
    return {{0, static_cast<double>(kTitleBand)}, {static_cast<double>(width_ - kLegendWidth), static_cast<double>(height_)}};
}

Pixel LevelMap::toPixel(LevelPoint p) const {
    // z is subtracted from the top edge because the picture's y runs down. With minX_ -25, maxZ_
    // 125 and scale 2, the point (0, 100) lands on (50, 114), the title band's 64 included.
    return {(p.x - minX_) * scale_, kTitleBand + (maxZ_ - p.z) * scale_};
}

// One drawing of the map: the layers from the ground up, then the title, legend and scale.
class LevelMap::Painter {
public:
    // The image must have its size already, since the legend's left edge is worked out from its
    // width here. The painter holds references to the map and its layout, so it must not outlive
    // them.
    Painter(const LevelMap& map, MapImage& image, const MapLettering* letters)
        : map_(map), layout_(map.layout_), curve_(map.curve_), canvas_(image), letters_(letters),
          mapWidth_(image.width - kLegendWidth), mapBottom_(map.height_) {}

    // Zones come before roads so that a road or bridge crosses over them, and places after events
    // so that start and stop markers stay on top. The title and legend come late because their
    // panels cover whatever ran out of the plan.
    void paint() {
        canvas_.fill(kGrass);
        failZones();
        roads();
        checkpoints();
        routeArrows();
        events();
        places();
        title();
        scaleBar();
        legend();
    }

private:
    using Symbol = std::function<void(Pixel)>;
    struct Entry {
        std::string label;
        Symbol symbol;
    };

    double s() const { return map_.scale_; }
    Pixel px(LevelPoint p) const { return map_.toPixel(p); }
    double roadWidth() const { return curve_.width(); }
    // A point `right` metres from the centre line `distance` along the route's road.
    Pixel across(double distance, double right) const {
        // A negative `right` gives the left side, so -width / 2 and width / 2 are the two edges of
        // the asphalt.
        const RoadPose pose = curve_.poseAt(distance);
        return px(ahead(pose.at, pose.heading, 0, right));
    }
    // A quarter of the width right of the centre line is the middle of the right-hand lane: 2 m on
    // an 8 m road.
    Pixel lane(double distance) const { return across(distance, roadWidth() / 4); }

    void text(double x, double top, const std::string& words, double pixels, Rgba colour) {
        // Without lettering this does nothing, so callers may use it freely. Code that measures
        // words with letters_->width() needs its own check first.
        if (letters_) letters_->draw(canvas_, x, top, words, pixels, colour);
    }
    void centredText(Pixel c, const std::string& words, double pixels, Rgba colour) {
        if (letters_) text(c.x - letters_->width(words, pixels) / 2, c.y - pixels / 2, words, pixels, colour);
    }

    void failZones() {
        for (const LevelFailZone& z : layout_.failZones) {
            // The smallest x with the largest z is the top-left corner in the picture; b is the
            // bottom-right one.
            const Pixel a = px({z.center.x - z.width / 2, z.center.z + z.depth / 2});
            const Pixel b = px({z.center.x + z.width / 2, z.center.z - z.depth / 2});
            canvas_.rect(a.x, a.y, b.x, b.y, z.water ? kWater : kDrop);
            if (!z.water) canvas_.hatch(a.x, a.y, b.x, b.y, 9, 2, kDropLines);
        }
    }

    // A road's pieces between its samples, `reach` metres either side of the centre line.
    void strip(const RoadCurve& curve, double reach, Rgba colour, double from = 0, double to = INFINITY) {
        const auto& samples = curve.samples();
        for (size_t i = 0; i + 1 < samples.size(); ++i) {
            // Pieces are not cut at the limits: one that overlaps the range is drawn whole, so a
            // deck starting at 50 includes all of a piece running from 48 to 52.
            if (samples[i + 1].distance < from || samples[i].distance > to) continue;
            const RoadPose& a = samples[i].pose;
            const RoadPose& b = samples[i + 1].pose;
            // A pixel longer at each end: two soft edges meeting at a joint would show a seam.
            const double over = 1 / s();
            // The corners go round the outline in order, back left, back right, front right, front
            // left, so that the quad does not cross itself.
            const std::array<Pixel, 4> quad{
                px(ahead(a.at, a.heading, -over, -reach)), px(ahead(a.at, a.heading, -over, reach)),
                px(ahead(b.at, b.heading, over, reach)), px(ahead(b.at, b.heading, over, -reach))};
            canvas_.convex(quad, colour);
            // Round joints keep the outside of a bend free of notches; a straight joint has none.
            const RoadPose& c = samples[i + 2 < samples.size() ? i + 2 : (curve.closed() ? 1 : i + 1)].pose;
            // On a closed curve the last joint looks on to sample 1, so the closing bend is
            // rounded too. On an open road c is b there, the turn is 0 and the end stays square.
            if (std::abs(turnBetween(a, b, c)) > 0.1) canvas_.disc(px(b.at), reach * s(), colour);
        }
    }

    // Side streets as quads from the road out to their end wall.
    void sideStreets(bool kerbs) {
        // Runs once for the kerbs and once for the asphalt, with the same lines but a different
        // reach, which leaves the kerb showing as an edge. Side 0 in the layout stands for both
        // sides.
        for (const LevelSideStreet& street : layout_.sideStreets)
            for (int side : {-1, 1}) {
                if (street.side != 0 && street.side != side) continue;
                const levelparts::SideStreetLine line = levelparts::sideStreetLine(curve_, street, side);
                const double reach = street.width / 2 + (kerbs ? kKerbWidth : 0);
                // Half the road's width comes on top of the street's own length: a 20 m street on
                // an 8 m road gives a quad 24 m long from line.from.
                const double to = roadWidth() / 2 + street.length;
                const LevelPoint end = ahead(line.from, line.heading, to, 0);
                const std::array<Pixel, 4> quad{px(ahead(line.from, line.heading, 0, -reach)),
                                               px(ahead(line.from, line.heading, 0, reach)),
                                               px(ahead(end, line.heading, 0, reach)),
                                               px(ahead(end, line.heading, 0, -reach))};
                canvas_.convex(quad, kerbs ? kKerbColour : kAsphalt);
                // The end wall waits for the asphalt pass, or the street's own asphalt would cover
                // it. It sticks out 1 m past each edge.
                if (!kerbs)
                    canvas_.capsule(px(ahead(end, line.heading, 0, -reach - 1)), px(ahead(end, line.heading, 0, reach + 1)),
                                    std::max(1.5, 0.4 * s()), kStreetEnd);
            }
    }

    void roads() {
        // Built once here because both the kerb pass and the asphalt pass need the same curves.
        std::vector<RoadCurve> streets;
        for (const LevelStreet& street : layout_.streets) streets.emplace_back(street.road);
        // Decks go under everything else. They reach 1.5 m past the asphalt and the kerb only 0.6
        // m, so 0.9 m of deck stays visible on either side.
        for (const LevelBridge& b : layout_.bridges) strip(curve_, roadWidth() / 2 + 1.5, kDeck, b.from, b.to);
        // Every kerb before any asphalt, so where streets meet their asphalt runs through.
        sideStreets(true);
        for (const RoadCurve& c : streets) strip(c, c.width() / 2 + kKerbWidth, kKerbColour);
        strip(curve_, roadWidth() / 2 + kKerbWidth, kKerbColour);
        sideStreets(false);
        for (const RoadCurve& c : streets) strip(c, c.width() / 2, kAsphalt);
        strip(curve_, roadWidth() / 2, kAsphalt);
        // Railings stand 0.8 m out, on the strip of deck beyond the kerb, and come last so that no
        // road surface covers them.
        for (const LevelBridge& b : layout_.bridges) railings(b);
    }

    void railings(const LevelBridge& b) {
        const double step = 2;
        // Short straight pieces follow the bend of the road, and the last is cut at the bridge's
        // end: from 10 to 15 they run 10 to 12, 12 to 14 and 14 to 15.
        for (double d = b.from; d < b.to; d += step) {
            const double e = std::min(d + step, b.to);
            for (double side : {-1.0, 1.0}) {
                const double out = side * (roadWidth() / 2 + 0.8);
                canvas_.capsule(across(d, out), across(e, out), std::max(1.0, 0.25 * s()), kRailing);
            }
        }
    }

    void bar(double distance, double thickness, Rgba colour) {
        const double half = roadWidth() / 2;
        canvas_.capsule(across(distance, -half), across(distance, half), thickness, colour);
    }

    void checkpoints() {
        // The lower limit in pixels keeps the bar visible on a large level: at 0.5 pixels a metre
        // 0.5 m would be a quarter of a pixel, so 1.5 is used; at 4 pixels a metre it is 2.
        for (double at : layout_.checkpoints) bar(at, std::max(1.5, 0.5 * s()), kCheckpoint);
    }

    double routeFrom() const { return layout_.start.onRoad ? layout_.start.distance : 0; }
    // A closed road counts as one full lap wherever the start lies. An open one counts from the
    // start to its end, so 500 m with the start at 40 gives 460; a start off the road counts from
    // 0.
    double routeLength() const { return curve_.closed() ? curve_.length() : curve_.length() - routeFrom(); }

    void arrow(Pixel at, double heading, double size, Rgba colour) {
        const auto [forward, right] = axes(heading);
        // The point at `at` lies inside the head, not at its tip: size 10 and heading 90 put the
        // tip 10 pixels to the right, and the back corners 7 to the left and 8 up or down.
        const Pixel tip = offset(at, forward, size), back = offset(at, forward, -size * 0.7);
        const std::array<Pixel, 3> head{tip, offset(back, right, size * 0.8), offset(back, right, -size * 0.8)};
        canvas_.convex(head, colour);
    }

    void routeArrows() {
        // Distances where a marker will stand in the lane; arrows close to them are left out, as
        // the marker would cover them.
        std::vector<double> busy(layout_.stops);
        if (layout_.hasDestination) busy.push_back(layout_.destination);
        if (layout_.start.onRoad) busy.push_back(layout_.start.distance);
        const double size = std::max(4.0, roadWidth() / 5 * s());
        // The first arrow stands half a gap in and none in the last 5 m: a 100 m route gets arrows
        // at 20 and 60 only.
        for (double run = kArrowEvery / 2; run < routeLength() - 5; run += kArrowEvery) {
            double d = routeFrom() + run;
            // On a loop the run from the start may pass the seam, so it wraps round to distance 0.
            if (curve_.closed()) d = std::fmod(d, curve_.length());
            const bool crowded = std::any_of(busy.begin(), busy.end(), [&](double b) {
                const double gap = std::abs(b - d);
                // On a loop the shorter way round counts: with a lap of 400, a stop at 395 and an
                // arrow at 5 are 10 m apart, not 390, so the arrow is skipped.
                return std::min(gap, curve_.closed() ? curve_.length() - gap : gap) < 12;
            });
            if (!crowded) arrow(lane(d), curve_.poseAt(d).heading, size, kArrow);
        }
    }

    // The event symbols, one drawing each, shared with the legend.
    static void square(MapCanvas& c, Pixel p, Rgba colour) {
        // White first, then the colour inset by 1.5 pixels, which leaves a white rim that sets the
        // symbol off from any ground. The other symbols do the same.
        c.rect(p.x - kSymbol, p.y - kSymbol, p.x + kSymbol, p.y + kSymbol, kWhite);
        c.rect(p.x - kSymbol + 1.5, p.y - kSymbol + 1.5, p.x + kSymbol - 1.5, p.y + kSymbol - 1.5, colour);
    }
    static void dot(MapCanvas& c, Pixel p, Rgba colour) {
        c.disc(p, kSymbol + 1, kWhite);
        c.disc(p, kSymbol - 0.5, colour);
    }
    static void diamond(MapCanvas& c, Pixel p, Rgba colour) {
        const double k = kSymbol * 1.35;
        const std::array<Pixel, 4> outer{Pixel{p.x, p.y - k - 1.8}, Pixel{p.x + k + 1.8, p.y}, Pixel{p.x, p.y + k + 1.8},
                                         Pixel{p.x - k - 1.8, p.y}};
        const std::array<Pixel, 4> inner{Pixel{p.x, p.y - k}, Pixel{p.x + k, p.y}, Pixel{p.x, p.y + k}, Pixel{p.x - k, p.y}};
        c.convex(outer, kWhite);
        c.convex(inner, colour);
    }
    static void triangle(MapCanvas& c, Pixel p, Rgba colour) {
        const double k = kSymbol * 1.2;
        const std::array<Pixel, 3> outer{Pixel{p.x, p.y - k - 2.5}, Pixel{p.x + k + 2.2, p.y + k * 0.8 + 1.2},
                                         Pixel{p.x - k - 2.2, p.y + k * 0.8 + 1.2}};
        const std::array<Pixel, 3> inner{Pixel{p.x, p.y - k}, Pixel{p.x + k, p.y + k * 0.8}, Pixel{p.x - k, p.y + k * 0.8}};
        c.convex(outer, kWhite);
        c.convex(inner, colour);
    }
    static void hollow(MapCanvas& c, Pixel p, Rgba colour) {
        c.disc(p, kSymbol + 1, kWhite);
        // The middle stays white, which tells this symbol from a dot of the same size on the same
        // side of the road.
        c.ring(p, kSymbol - 2, 3, colour);
    }

    struct EventKind {
        // Points into the layout, so it is valid as long as the layout is.
        const std::vector<double>* places;
        const char* label;
        int side;  // 1: beside the right kerb, -1: the left, where the bus drives through a zone
        void (*draw)(MapCanvas&, Pixel, Rgba);
        Rgba colour;
    };
    std::vector<EventKind> eventKinds() const {
        // One row feeds both events() and the legend, so a kind added here appears in both;
        // kLegendRows must grow with it.
        return {{&layout_.walkers, "walkers crossing", 1, dot, kWalkers},
                {&layout_.gates, "gated entrance", 1, square, kGate},
                {&layout_.traffic, "traffic", 1, diamond, kTraffic},
                {&layout_.stones, "falling stones", 1, triangle, kStones},
                {&layout_.horns, "horn zone", -1, dot, kHorn},
                {&layout_.rewinds, "rewind zone", -1, hollow, kRewind}};
    }

    void events() {
        // Metres from the centre line: 4 + 0.6 + 5 = 9.6 on an 8 m road.
        const double out = roadWidth() / 2 + kKerbWidth + kEventOut;
        for (const EventKind& kind : eventKinds())
            for (double at : *kind.places) {
                // Where it happens on the road, then its symbol out beside it.
                bar(at, std::max(1.0, 0.3 * s()), kind.colour);
                kind.draw(canvas_, across(at, kind.side * out), kind.colour);
            }
    }

    void startMarker(Pixel at, double heading) {
        const auto [forward, right] = axes(heading);
        // Both triangles share this back edge, so the white rim shows along the sides and at the
        // tip but not behind. The sizes are pixels and do not change with the map's scale.
        const Pixel back = offset(at, forward, -9);
        const std::array<Pixel, 3> outer{offset(at, forward, 17), offset(back, right, 12), offset(back, right, -12)};
        const std::array<Pixel, 3> inner{offset(at, forward, 13), offset(back, right, 9), offset(back, right, -9)};
        canvas_.convex(outer, kWhite);
        canvas_.convex(inner, kStart);
    }
    void numbered(Pixel at, Rgba colour, const std::string& label) {
        canvas_.disc(at, kStopRadius + 2, kWhite);
        canvas_.disc(at, kStopRadius, colour);
        centredText(at, label, 15, kWhite);
    }
    // A chequered band across the road: black and white squares, a few to the road's width.
    void finishBand(Pixel a, Pixel b, double thickness) {
        constexpr int kSquares = 6;
        canvas_.capsule(a, b, thickness + 1.5, kWhite);
        for (int i = 0; i < kSquares; i += 2) {
            auto at = [&](double f) { return Pixel{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; };
            // Every second square is drawn dark over the white band. The dark pieces stop short of
            // their square's ends because a capsule's round ends reach further: on a 60 pixel band
            // the second one runs from 22 to 28.
            canvas_.capsule(at((i + 0.2) / kSquares), at((i + 0.8) / kSquares), thickness, kEnd);
        }
    }
    void endMarker(Pixel at) {
        canvas_.rect(at.x - 9, at.y - 9, at.x + 9, at.y + 9, kWhite);
        canvas_.rect(at.x - 7, at.y - 7, at.x + 7, at.y + 7, kEnd);
    }

    void places() {
        if (layout_.start.onRoad)
            startMarker(lane(layout_.start.distance), curve_.poseAt(layout_.start.distance).heading);
        else
            startMarker(px(layout_.start.point), layout_.start.heading);
        for (size_t i = 0; i < layout_.stops.size(); ++i) numbered(lane(layout_.stops[i]), kStop, std::to_string(i + 1));
        // A terminus takes the place of the end marker, and a closed road without one gets
        // neither. entries() tests the same conditions and must be kept in step.
        if (layout_.hasDestination)
            numbered(lane(layout_.destination), kTerminus, "T");
        else if (!curve_.closed())
            endMarker(lane(curve_.length()));
        if (layout_.hasFinish) {
            const double half = roadWidth() / 2;
            finishBand(across(layout_.finish, -half), across(layout_.finish, half), std::max(2.5, 0.8 * s()));
        }
    }

    void title() {
        canvas_.rect(0, 0, map_.width_, kTitleBand, kTitleBack);
        // The band itself is drawn even without lettering, so the layout of the picture stays the
        // same. The return also guards the width() call below.
        if (!letters_) return;
        text(18, 14, map_.name_, 34, kWhite);
        const std::string details = "route " + std::to_string(static_cast<long>(std::lround(routeLength()))) +
                                    " m     countdown " + clock(layout_.minutes, layout_.seconds);
        text(18 + letters_->width(map_.name_, 34) + 28, 24, details, 22, {210, 214, 222});
    }

    void scaleBar() {
        // The bar may take up to a quarter of the plan's width: 800 pixels at scale 2 leave room
        // for 200, so it shows 100 m.
        const double metres = scaleBarMetres(mapWidth_ / 4.0, s());
        const double length = metres * s(), x = 18, y = mapBottom_ - 22;
        canvas_.rect(x - 4, y - 26, x + length + 4, y + 10, {255, 255, 255, 190});
        canvas_.rect(x, y, x + length, y + 6, kInk);
        // Two white quarters inside the dark bar make it alternate white, dark, white, dark, so a
        // quarter of the length can be read off too.
        canvas_.rect(x + 1, y + 1, x + length / 4, y + 5, kWhite);
        canvas_.rect(x + length / 2, y + 1, x + length * 3 / 4, y + 5, kWhite);
        text(x, y - 22, std::to_string(static_cast<long>(metres)) + " m", 17, kInk);
    }

    std::vector<Entry> entries() {
        // The symbols capture this painter and draw only when called, so the list must not outlive
        // it. Road, direction and start are always listed; the rest only if the level has them.
        std::vector<Entry> list;
        auto add = [&](std::string label, Symbol symbol) { list.push_back({std::move(label), std::move(symbol)}); };
        add("road, with kerbs", [this](Pixel p) {
            canvas_.rect(p.x - 12, p.y - 7, p.x + 12, p.y + 7, kKerbColour);
            canvas_.rect(p.x - 12, p.y - 5.5, p.x + 12, p.y + 5.5, kAsphalt);
        });
        add("driving direction", [this](Pixel p) {
            canvas_.rect(p.x - 12, p.y - 7, p.x + 12, p.y + 7, kAsphalt);
            arrow(p, 90, 6, kArrow);
        });
        // The marker reaches 17 pixels ahead and 9 back, so it is shifted 2 to the left to sit
        // better in its column, from -11 to 15.
        add("start", [this](Pixel p) { startMarker(offset(p, {-1, 0}, 2), 90); });
        if (!layout_.stops.empty())
            add("stop, in serving order", [this](Pixel p) { numbered(p, kStop, "1"); });
        if (layout_.hasDestination)
            add("terminus", [this](Pixel p) { numbered(p, kTerminus, "T"); });
        else if (!curve_.closed())
            add("end of the road", [this](Pixel p) { endMarker(p); });
        if (layout_.hasFinish)
            add("finish gate", [this](Pixel p) {
                canvas_.rect(p.x - 12, p.y - 7, p.x + 12, p.y + 7, kAsphalt);
                finishBand({p.x - 11, p.y}, {p.x + 11, p.y}, 3);
            });
        if (!layout_.checkpoints.empty())
            add("checkpoint", [this](Pixel p) {
                canvas_.rect(p.x - 12, p.y - 7, p.x + 12, p.y + 7, kAsphalt);
                canvas_.capsule({p.x - 12, p.y}, {p.x + 12, p.y}, 2, kCheckpoint);
            });
        auto anyZone = [&](bool water) {
            return std::any_of(layout_.failZones.begin(), layout_.failZones.end(),
                               [&](const LevelFailZone& z) { return z.water == water; });
        };
        if (anyZone(true))
            add("water: fail zone", [this](Pixel p) { canvas_.rect(p.x - 12, p.y - 8, p.x + 12, p.y + 8, kWater); });
        if (anyZone(false))
            add("drop: fail zone", [this](Pixel p) {
                canvas_.rect(p.x - 12, p.y - 8, p.x + 12, p.y + 8, kDrop);
                canvas_.hatch(p.x - 12, p.y - 8, p.x + 12, p.y + 8, 7, 2, kDropLines);
            });
        if (!layout_.bridges.empty())
            add("bridge", [this](Pixel p) {
                canvas_.rect(p.x - 12, p.y - 9, p.x + 12, p.y + 9, kDeck);
                canvas_.rect(p.x - 12, p.y - 6, p.x + 12, p.y + 6, kAsphalt);
                canvas_.rect(p.x - 12, p.y - 8.5, p.x + 12, p.y - 7, kRailing);
                canvas_.rect(p.x - 12, p.y + 7, p.x + 12, p.y + 8.5, kRailing);
            });
        if (!layout_.sideStreets.empty())
            add("side street, closed", [this](Pixel p) {
                canvas_.rect(p.x - 12, p.y - 5, p.x + 9, p.y + 5, kAsphalt);
                canvas_.rect(p.x + 9, p.y - 7, p.x + 12, p.y + 7, kStreetEnd);
            });
        // Each `kind` is captured by value: the vector from eventKinds() is gone once this loop
        // ends, while the symbols are drawn later by legend().
        for (const EventKind& kind : eventKinds())
            if (!kind.places->empty())
                add(kind.label, [this, kind](Pixel p) { kind.draw(canvas_, p, kind.colour); });
        return list;
    }

    void legend() {
        const double x0 = mapWidth_;
        canvas_.rect(x0, kTitleBand, map_.width_, map_.height_, kPanel);
        canvas_.rect(x0, kTitleBand, x0 + 1.5, map_.height_, {200, 198, 190});
        text(x0 + 20, kTitleBand + 16, "Legend", 22, kInk);
        double y = kTitleBand + kLegendTop;
        for (const Entry& e : entries()) {
            // y is the middle of a row: the first is at 64 + 56 = 120, the next at 148. The
            // label's top is 9 pixels higher, which centres its 17 pixel letters on the symbol.
            e.symbol({x0 + 34, y});
            text(x0 + 60, y - 9, e.label, 17, kInk);
            y += kLegendRow;
        }
    }

    const LevelMap& map_;
    const LevelLayout& layout_;
    const RoadCurve& curve_;
    MapCanvas canvas_;
    const MapLettering* letters_;
    int mapWidth_, mapBottom_;
};

MapImage LevelMap::draw(const MapLettering* letters) const {
    MapImage image;
    // The size must be set before the painter is made, which reads the width in its constructor.
    image.width = width_;
    image.height = height_;
    Painter(*this, image, letters).paint();
    return image;
}

}  // namespace nextstop
