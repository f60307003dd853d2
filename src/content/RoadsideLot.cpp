/*
 * Turns places given as metres along a lot and out from its kerb into footprints on the ground,
 * and fills them with houses, trees, runs and containers. A piece's size is rolled, its footprint
 * made through the lot and asked of the plot, and the kit is called only once the place is
 * granted, so a refused piece leaves no object behind. The rolls come from one dice, so adding,
 * dropping or reordering one changes what is built after it.
 */
#include "content/RoadsideLot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nextstop::levelparts {

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kPieceTurn = 6;  // degrees of bend a straight piece of a run may span

// The smaller angle between two headings, without its sign: 350 to 10 gives -340, then 20, so a
// bend across north is not taken for a near full circle.
double turnBetween(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::abs(d);
}
}  // namespace

RoadPose Lot::pose(double along) const { return road->poseAt((from + to) / 2 + along); }

// The side's sign carries the point over the road: on a road 8 wide, 3 out on the left is -1 * (4
// + 3) = -7 from the centre line.
LevelPoint Lot::at(double along, double out) const {
    const RoadPose p = pose(along);
    return ahead(p.at, p.heading, 0, side * (road->width() / 2 + out));
}

double Lot::headingAt(double along) const { return pose(along).heading; }
double Lot::heightAt(double along) const { return pose(along).height; }

// `out` is the near edge, so the centre lies half the depth further: 4 out and 10 deep puts it at
// 9.
Footprint Lot::plot(double along, double out, double length, double depth) const {
    return {at(along, out + depth / 2), headingAt(along), length / 2, depth / 2};
}

// A half turn about the centre covers the same ground, so it has no bearing on whether the plot
// grants the place.
Footprint Lot::facingRoad(Footprint f) const {
    // The road is on a right-hand lot's left already.
    if (side < 0) f.heading += 180;
    return f;
}

void LotDresser::dress(RoadsideTheme theme, const Lot& lot) {
    switch (theme) {
    case RoadsideTheme::Town: town(lot); break;
    case RoadsideTheme::Downtown: downtown(lot); break;
    case RoadsideTheme::Suburb: suburb(lot); break;
    case RoadsideTheme::Countryside: countryside(lot); break;
    case RoadsideTheme::Industrial: industrial(lot); break;
    case RoadsideTheme::Harbour: harbour(lot); break;
    }
}

void LotDresser::along(const Lot& lot, double a, double b, double out, double depth, double shortest,
                       const std::function<bool(const Footprint&)>& lay) {
    // `lay` returns true to keep a piece and false to have it halved. Halving needs at least twice
    // `shortest`, so with 3 a refused 12 m piece goes to 6 and then 3, and stops there.
    const std::function<void(double, double)> piece = [&](double s, double e) {
        const LevelPoint p = lot.at(s, out + depth / 2), q = lot.at(e, out + depth / 2);
        const double length = std::hypot(q.x - p.x, q.z - p.z);
        // Also ends the halving when `shortest` is 0.
        if (length < 0.2) return;
        // Headings count from +z towards +x, hence x before z in the arctangent.
        const Footprint f{{(p.x + q.x) / 2, (p.z + q.z) / 2}, std::atan2(q.x - p.x, q.z - p.z) / kRadians, length / 2,
                          depth / 2};
        if (lay(f) || e - s < 2 * shortest) return;
        piece(s, (s + e) / 2);
        piece((s + e) / 2, e);
    };
    // Straight pieces no longer than a bend allows.
    for (double s = a; s < b - 1e-6;) {
        double e = s;
        while (e < b) {
            const double n = std::min(b, e + 1);
            // The first step is taken however sharp the bend; without `e > s` the piece could stay
            // empty and the outer loop would not advance.
            if (e > s && turnBetween(lot.headingAt(s), lot.headingAt(n)) > kPieceTurn) break;
            e = n;
        }
        piece(s, e);
        s = e;
    }
}

// The returned function captures this dresser and must not outlive it. Its false is what makes
// `along` halve the piece.
std::function<bool(const Footprint&)> LotDresser::solidRun(std::function<void(const Footprint&)> build) {
    return [this, build = std::move(build)](const Footprint& f) {
        // Claimed a little short, so that the next piece of the same run may touch it.
        Footprint claimed = f;
        // The plot refuses footprints that merely touch. Taking 0.1 off both ends leaves 0.2
        // between neighbours in line, while the full length is still built.
        claimed.halfLength = std::max(0.0, f.halfLength - 0.1);
        if (!plot_.claim(claimed, 0.5)) return false;
        build(f);
        return true;
    };
}

std::function<bool(const Footprint&)> LotDresser::hedgeRun(double height) {
    return solidRun([this, height](const Footprint& f) { kit_.run("Hedge", f, height, "Hedge", true); });
}

std::function<bool(const Footprint&)> LotDresser::fenceRun(double height, FenceStyle style) {
    return solidRun([this, height, style](const Footprint& f) { kit_.fence(f, height, style); });
}

void LotDresser::trees(const Lot& lot, int count, double out, double crown) {
    const double spacing = lot.length() / count;
    for (int i = 0; i < count; ++i) {
        // One tree to a slot, near its middle: 3 trees on 30 m stand about -10, 0 and 10, give or
        // take 1.5.
        const double along = -lot.length() / 2 + (i + 0.5) * spacing + dice_.between(-1.5, 1.5);
        const double size = crown * dice_.between(0.85, 1.2);
        const Json colour = leaves();
        // Half the crown is taken off because plot() adds it back, so `out` is where the trunk
        // stands.
        const Footprint f = lot.plot(along, out - size / 2, size, size);
        if (plot_.claim(f, 0.5)) kit_.tree(f.center, size, dice_.between(2.6, 3.4), colour);
    }
}

bool LotDresser::house(const Lot& lot, double along, double out, double frontage, double depth, int storeys,
                       std::initializer_list<Roof> roofs, double porch, double shop) {
    const Json wall = Json::array(
        {r3(dice_.between(0.8, 1)), r3(dice_.between(0.75, 1)), r3(dice_.between(0.7, 0.95)), 1});
    const Json roof = pick({{1, 1, 1}, {0.55, 0.55, 0.6}, {0.8, 0.55, 0.45}});
    // A roof listed twice is twice as likely to come up.
    const Roof shape = *(roofs.begin() + static_cast<size_t>(dice_.unit() * static_cast<double>(roofs.size())));
    const double height = storeys * RoadsideKit::kStorey;
    const Footprint f = lot.facingRoad(lot.plot(along, out, frontage, depth));
    if (!plot_.claim(f, 1)) return false;
    kit_.building("House", f, height, "Wall", wall);
    kit_.roof(shape, f, height, "Roof", roof);
    // One roll decides both, so a house gets an awning or a porch but not the two together: with
    // shop 0.2 and porch 0.5, below 0.2 is an awning, up to 0.7 a porch, and above that neither.
    const double extra = dice_.unit();
    if (extra < shop)
        kit_.awning(f, 0, 2 * f.halfLength - 1.5, awningColour());
    else if (extra < shop + porch)
        kit_.porch(f, 0, roof);
    return true;
}

// Claims nothing itself; the caller must hold the ground first. The boxes share one footprint and
// differ in level and colour.
void LotDresser::containerStack(LevelPoint at, double heading, int high) {
    for (int level = 0; level < high; ++level)
        kit_.container(at, heading,
                       level, pick({{0.75, 0.2, 0.15}, {0.15, 0.35, 0.7}, {0.2, 0.55, 0.3}, {0.9, 0.55, 0.1},
                                    {0.6, 0.6, 0.62}, {0.9, 0.9, 0.88}}));
}

// Stacks lying across the road in rows, each a few boxes high.
void LotDresser::containerYard(const Lot& lot, double out, double depth) {
    constexpr double kSlot = 3.4;  // a container's width and the gap to its neighbour
    // A row takes 8.1 m, so 17 deep gives two. A depth under one row still tries one, and the plot
    // then decides.
    const int rows = std::clamp(static_cast<int>(depth / (RoadsideKit::kContainerLength + 2)), 1, 2);
    for (int row = 0; row < rows; ++row)
        for (double along = -lot.length() / 2 + kSlot; along < lot.length() / 2 - kSlot / 2; along += kSlot) {
            if (dice_.unit() < 0.5) continue;
            // The second roll is made only when the first fails, so even rolls give 30% three
            // high, 35% two and 35% one.
            const int high = dice_.unit() < 0.3 ? 3 : dice_.unit() < 0.5 ? 2 : 1;
            const Footprint f = lot.plot(along, out + row * (RoadsideKit::kContainerLength + 2),
                                         RoadsideKit::kContainerWidth + 0.2, RoadsideKit::kContainerLength + 0.2);
            // The footprint's length runs along the road and the container's runs away from it,
            // hence the quarter turn.
            if (plot_.claim(f, 1)) containerStack(f.center, f.heading + 90, high);
        }
}

bool LotDresser::shed(const Lot& lot, double out, double depth) {
    const double frontage = std::min(lot.length() - 3, dice_.between(16, 28));
    const double height = dice_.between(7, 11);
    const Json tint = pick({{0.55, 0.6, 0.68}, {0.62, 0.66, 0.58}, {0.78, 0.74, 0.64}, {0.7, 0.7, 0.72}});
    const Footprint f = lot.facingRoad(lot.plot(dice_.between(-1, 1), out, frontage, depth));
    if (!plot_.claim(f, 1)) return false;
    kit_.building("Shed", f, height, "Shed", tint);
    kit_.roof(Roof::Shed, f, height, "Corrugated", Json::array({1, 1, 1, 1}));
    // The door's offset stops a full door width short of the wall's ends: on a 20 m front, a 5 m
    // door is placed within 5 of the middle.
    const double door = dice_.between(4, 5.5);
    if (dice_.unit() < 0.75)
        kit_.bigDoor(f, dice_.between(-1, 1) * (f.halfLength - door), door, std::min(5.0, height - 1.5), false,
                     pick({{0.9, 0.9, 0.9}, {0.35, 0.45, 0.6}, {0.75, 0.3, 0.2}}));
    return true;
}

double LotDresser::waterOut(const Lot& lot, double reach) const {
    // Tests bare points, a metre further out at a time, at three places along the lot; the first
    // hit wins. Starting at 1 keeps 0 free to mean that none was found.
    for (double out = 1; out <= reach; out += 1)
        for (double along : {-lot.length() / 3, 0.0, lot.length() / 3})
            if (plot_.inFailZone({lot.at(along, out), 0, 0, 0})) return out;
    return 0;
}

Json LotDresser::leaves() {
    const double green = dice_.between(-0.08, 0.08);
    return Json::array({0.2, r3(0.5 + green), 0.2, 1});
}

Json LotDresser::awningColour() {
    return pick({{0.75, 0.15, 0.12}, {0.15, 0.45, 0.3}, {0.2, 0.3, 0.6}, {0.85, 0.6, 0.15}, {0.35, 0.35, 0.38}});
}

// One of the colours, a touch lighter or darker.
Json LotDresser::pick(std::initializer_list<std::array<double, 3>> colours) {
    // Needs a list that is not empty and a roll below 1: of three colours, 0.5 gives 1.5, cut to
    // index 1.
    const auto& c = *(colours.begin() + static_cast<size_t>(dice_.unit() * static_cast<double>(colours.size())));
    // One factor for all three channels keeps the hue; the cap stops a bright channel from passing
    // 1.
    const double shade = dice_.between(0.92, 1.05);
    return Json::array({r3(std::min(1.0, c[0] * shade)), r3(std::min(1.0, c[1] * shade)), r3(std::min(1.0, c[2] * shade)), 1});
}

}  // namespace nextstop::levelparts
