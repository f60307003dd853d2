// Facades: two storeys in one picture, the upper one on the top half and the ground storey
// below. A picture is one 3 m bay across and two 3 m storeys down, so a pixel down spans twice
// the metres of one across; everything here is laid out in metres and turned into shares.
#include <algorithm>
#include <utility>

#include "desktop/textures/PaintKit.h"
#include "desktop/textures/Painters.h"

namespace nextstop::paint {

namespace {

constexpr float kBay = 3, kStorey = 3;

// Across the bay, `from` to `to` metres; up a storey whose floor is `floor` (0 for the
// upper, 1 for the ground storey), `low` to `high` metres above that floor.
Opening opening(float from, float to, int floor, float low, float high, bool door) {
    const float base = 0.5f + 0.5f * static_cast<float>(floor);
    return {from / kBay, base - high / (2 * kStorey), to / kBay, base - low / (2 * kStorey), door};
}

// Every storey keeps plain wall along its bottom and top rows, so the ground storey, the
// upper one and the upper one again meet their neighbours without a seam.
const Opening kUpperWindow = opening(0.9f, 2.1f, 0, 0.9f, 2.4f, false);

struct Box {
    int x0, y0, x1, y1;
    int w() const { return x1 - x0; }
    int h() const { return y1 - y0; }
};

Box pixels(const Opening& o, int size) {
    return {static_cast<int>(o.x0 * static_cast<float>(size)), static_cast<int>(o.y0 * static_cast<float>(size)),
            static_cast<int>(o.x1 * static_cast<float>(size)), static_cast<int>(o.y1 * static_cast<float>(size))};
}

// Dark glass that mirrors a little sky: lighter towards the top, with a pale slant across it.
Rgb glass(int u, int v, int x, int y, bool shop) {
    Rgb g = mix({96, 118, 140}, {34, 42, 52}, std::min(256, v * 2));
    const int slant = (u + (256 - v)) & 511;
    if (slant > 300 && slant < (shop ? 360 : 340)) g = lifted(g, shop ? 22 : 16);
    return lifted(g, grain(x, y, 131, 3));
}

// The frame's width in pixels: `metres` across, and half as many pixels down.
int frameAcross(int size, float metres) {
    return std::max(1, static_cast<int>(metres / kBay * static_cast<float>(size)));
}
int frameDown(int size, float metres) {
    return std::max(1, static_cast<int>(metres / (2 * kStorey) * static_cast<float>(size)));
}

// A sash window: frame, a mullion and a transom, a sill below and a lintel above.
void window(Canvas& c, Box b, Rgb frame, Rgb stone, bool shadowUnderSill) {
    const int size = c.size();
    const int fx = frameAcross(size, 0.07f), fy = frameDown(size, 0.07f);
    const int lintel = frameDown(size, 0.2f), sill = frameDown(size, 0.08f), wide = frameAcross(size, 0.1f);
    c.rect(b.x0 - wide / 2, b.y0 - lintel, b.x1 + wide / 2, b.y0, stone);
    c.rect(b.x0 - wide, b.y1, b.x1 + wide, b.y1 + sill, lifted(stone, 8));
    if (shadowUnderSill)
        for (int x = b.x0 - wide; x < b.x1 + wide; ++x) c.set(x, b.y1 + sill, scaled(c.get(x, b.y1 + sill), 70));
    const int transom = b.y0 + b.h() / 3, mullion = b.x0 + b.w() / 2;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const bool bar = std::abs(x - mullion) < std::max(1, fx / 2) || std::abs(y - transom) < std::max(1, fy / 2);
            const bool onFrame = bar || x < b.x0 + fx || x >= b.x1 - fx || y < b.y0 + fy || y >= b.y1 - fy;
            Rgb px = onFrame ? lifted(frame, grain(x, y, 132, 4))
                             : glass((x - b.x0) * 256 / b.w(), (y - b.y0) * 256 / b.h(), x, y, false);
            // The reveal: the wall's depth shades the glass along the top and the near side.
            if (!onFrame && (y < b.y0 + 2 * fy + 1 || x < b.x0 + 2 * fx)) px = scaled(px, 75);
            c.set(x, y, px);
        }
}

// A panelled wooden door with a fanlight over it and a brass handle.
void woodDoor(Canvas& c, Box b) {
    const int size = c.size();
    const int fx = frameAcross(size, 0.08f), fy = frameDown(size, 0.08f);
    const int fanlight = b.y0 + b.h() / 6;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const int u = (x - b.x0) * 256 / b.w(), v = (y - b.y0) * 256 / b.h();
            Rgb px = lifted({104, 64, 42}, grain(x, y, 133, 5) + ((x * 7 + y) % 9 == 0 ? -6 : 0));
            if (x < b.x0 + fx || x >= b.x1 - fx || y < b.y0 + fy) px = {80, 50, 34};
            else if (y < fanlight) px = glass(u, v * 6, x, y, false);
            else if (y < fanlight + fy) px = {80, 50, 34};
            else {
                // Four sunk panels, two up and two across, shaded along their top and near edges.
                const int pu = (u & 127) * 2, pv = v < 150 ? (v - 30) * 256 / 120 : (v - 150) * 256 / 100;
                if (pu > 40 && pu < 216 && pv > 24 && pv < 232) {
                    px = scaled(px, 88);
                    if (pu < 56 || pv < 40) px = scaled(px, 78);
                }
                if (u > 200 && u < 220 && v > 140 && v < 152) px = {200, 170, 90};
            }
            c.set(x, y, px);
        }
}

// A shop's glazed door in a dark metal frame.
void glassDoor(Canvas& c, Box b, Rgb frame) {
    const int size = c.size();
    const int fx = frameAcross(size, 0.09f), fy = frameDown(size, 0.12f);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const bool onFrame = x < b.x0 + fx || x >= b.x1 - fx || y < b.y0 + fy || y >= b.y1 - 2 * fy;
            const int u = (x - b.x0) * 256 / b.w(), v = (y - b.y0) * 256 / b.h();
            Rgb px = onFrame ? frame : glass(u, v, x, y, true);
            if (!onFrame && u > 20 && u < 36 && v > 110 && v < 150) px = {190, 190, 186};  // the push bar
            c.set(x, y, px);
        }
}

// A shop window over a panelled stall riser, its glass in a slim dark frame.
void shopWindow(Canvas& c, Box b, Rgb frame) {
    const int size = c.size();
    const int fx = frameAcross(size, 0.06f), fy = frameDown(size, 0.08f);
    const int riser = frameDown(size, 0.3f);
    c.rect(b.x0, b.y1, b.x1, b.y1 + riser, scaled(frame, 140));
    c.rect(b.x0, b.y1 + riser - fy, b.x1, b.y1 + riser, frame);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const bool onFrame = x < b.x0 + fx || x >= b.x1 - fx || y < b.y0 + fy || y >= b.y1 - fy;
            const int u = (x - b.x0) * 256 / b.w(), v = (y - b.y0) * 256 / b.h();
            c.set(x, y, onFrame ? frame : glass(u, v, x, y, true));
        }
}

}  // namespace

FacadeLayout facadeLayout(std::string_view name) {
    if (name == "facade.brick" || name == "facade.plaster")
        return {{kUpperWindow, opening(0.25f, 1.25f, 1, 0.2f, 2.3f, true), opening(1.6f, 2.8f, 1, 0.9f, 2.4f, false)}};
    if (name == "facade.shop")
        return {{kUpperWindow, opening(0.15f, 2.0f, 1, 0.5f, 2.35f, false),
                 opening(2.15f, 2.85f, 1, 0.2f, 2.35f, true)}};
    return {};
}

TexturePicture facade(std::string_view name, int size) {
    Canvas c(size);
    const bool brickWall = name == "facade.brick", shop = name == "facade.shop";
    if (brickWall) layBrick(c, 64, 12, 2, 141);
    else layPlaster(c, 2, 142);
    const Rgb stone = brickWall ? Rgb{214, 204, 186} : Rgb{250, 248, 242};
    const Rgb frame = shop ? Rgb{54, 56, 60} : Rgb{236, 236, 230};
    if (shop) {
        // The fascia over the shop floor, for its sign; a band that runs on into the next bay.
        const Box fascia = pixels(opening(0, kBay, 1, 2.5f, 2.85f, false), size);
        for (int y = fascia.y0; y < fascia.y1; ++y)
            for (int x = 0; x < size; ++x) c.set(x, y, lifted({92, 96, 104}, grain(x, y, 143, 4)));
        c.rect(0, fascia.y1, size, fascia.y1 + frameDown(size, 0.05f), {60, 62, 66});
    } else if (!brickWall) {
        // A string course between the storeys: a band lit along its top, shaded under it.
        const int at = size / 2, band = frameDown(size, 0.12f);
        for (int x = 0; x < size; ++x) {
            for (int y = at - band; y < at; ++y) c.set(x, y, lifted(c.get(x, y), 8));
            c.set(x, at, scaled(c.get(x, at), 85));
        }
    }
    for (const Opening& o : facadeLayout(name).openings) {
        const Box b = pixels(o, size);
        if (o.door) shop ? glassDoor(c, b, frame) : woodDoor(c, b);
        else if (shop && o.y0 >= 0.5f) shopWindow(c, b, frame);
        else window(c, b, frame, stone, !brickWall);
    }
    return std::move(c).picture();
}

}  // namespace nextstop::paint
