/*
 * Walls the ground in with box pieces that carry box colliders. build derives the four wall lines
 * from the ground's size, and addSide lays each one, leaving out the stretches that fail zones
 * cover. One counter runs through the four calls, so each piece gets a number of its own.
 * insideEdge gives the smaller ground that stays clear of the walls.
 */
#include "content/EdgePart.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace nextstop::levelparts {

namespace {
constexpr double kShortest = 0.5;  // a piece of wall shorter than this between two gaps is left out
}  // namespace

Ground insideEdge(const Ground& ground) {
    // Doubled because both ends lose it: 2 * (2 + 0.3 + 1) = 6.6, so ground 200 wide becomes
    // 193.4.
    const double margin = 2 * (kEdgeIn + kEdgeThickness / 2 + 1);
    return {ground.center, ground.width - margin, ground.depth - margin};
}

void EdgePart::build() {
    const Ground g = groundFor(layout_);
    const double west = g.center.x - g.width / 2 + kEdgeIn, east = g.center.x + g.width / 2 - kEdgeIn;
    const double south = g.center.z - g.depth / 2 + kEdgeIn, north = g.center.z + g.depth / 2 - kEdgeIn;
    // Each side runs past its corners by half the wall's thickness, so the corners close.
    const double over = kEdgeThickness / 2;
    int count = 0;
    addSide(true, south, west - over, east + over, count);
    addSide(true, north, west - over, east + over, count);
    addSide(false, west, south - over, north + over, count);
    addSide(false, east, south - over, north + over, count);
}

void EdgePart::addSide(bool alongX, double fixed, double from, double to, int& count) {
    // The gaps: every fail zone across the wall's line.
    std::vector<std::pair<double, double>> gaps;
    for (const LevelFailZone& zone : layout_.failZones) {
        const double across = alongX ? zone.center.z : zone.center.x, acrossHalf = (alongX ? zone.depth : zone.width) / 2;
        if (std::abs(across - fixed) > acrossHalf + kEdgeThickness / 2) continue;
        const double at = alongX ? zone.center.x : zone.center.z, half = (alongX ? zone.width : zone.depth) / 2;
        gaps.push_back({at - half, at + half});
    }
    // Sorted by start, so one sweep copes with overlaps: gaps 10 to 30 and 20 to 25 in a wall from
    // 0 to 100 leave pieces 0 to 10 and 30 to 100.
    std::sort(gaps.begin(), gaps.end());
    double start = from;
    auto piece = [&](double a, double b) {
        // Also drops a negative length, which comes up when a gap begins before `start`.
        if (b - a < kShortest) return;
        const double mid = (a + b) / 2;
        Json wall = object("EdgeWall" + std::to_string(count++), "EdgeWall");
        wall["position"] = alongX ? vec(mid, kEdgeHeight / 2, fixed) : vec(fixed, kEdgeHeight / 2, mid);
        wall["scale"] = alongX ? vec(b - a, kEdgeHeight, kEdgeThickness) : vec(kEdgeThickness, kEdgeHeight, b - a);
        wall["components"] = Json::array({mesh("box", "EdgeWall"), {{"type", "BoxCollider"}}});
        add(std::move(wall));
    };
    for (const auto& [a, b] : gaps) {
        if (b <= start) continue;
        piece(start, std::min(a, to));
        start = std::max(start, b);
        if (start >= to) return;
    }
    piece(start, to);
}

}  // namespace nextstop::levelparts
