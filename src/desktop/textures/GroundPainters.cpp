// The ground: roads, pavements, grass, fields, rock, water and bare concrete. Most are painted
// near white, so the material's colour (and an object's tint) still decides the hue.
#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "desktop/textures/PaintKit.h"
#include "desktop/textures/Painters.h"

namespace nextstop::paint {

// A square of road: coarse stones in fine grit, a gentle wear darker in places, and a few
// thin wandering cracks. Nothing large stands out, since a road shows many copies in a row.
TexturePicture asphalt(int size) {
    Canvas c(size);
    const Field wear = fractal(size, 4, 4, 3, 11);
    const Field stones = noise(size, size / 2, size / 2, 12);
    const Field crackMask = noise(size, 4, 4, 14);
    const Field warpX = noise(size, 8, 8, 15), warpY = noise(size, 8, 8, 16);
    const CellField blocks = cellular(size, 4, 17);
    const int warp = std::max(1, size / 32);
    const int wide = 12 * std::max(1, size / 256);  // sixteenths of a pixel either side
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int v = 230 + swing(wear.at(x, y), 8) + swing(stones.at(x, y), 14) + grain(x, y, 18, 10);
            const uint32_t h = hash(x, y, 19);
            if ((h & 31) == 0) v += 22;        // a stone catching the light
            else if ((h & 31) == 1) v -= 26;   // a pit
            v -= 16 * ramp(wear.at(x, y), 52000, 60000) / 256;  // darker where oil and rain lie
            // Cracks follow cell borders, bent by the warp, and only where the road is old.
            const size_t k = blocks.index(x + swing(warpX.at(x, y), warp), y + swing(warpY.at(x, y), warp));
            if (blocks.edge[k] < wide)
                v -= 60 * (wide - blocks.edge[k]) / wide * ramp(crackMask.at(x, y), 44000, 50000) / 256;
            c.set(x, y, {v, v, v + 2});
        }
    return std::move(c).picture();
}

// Square slabs, half a row offset from the next, each a little lighter or darker, with sunk
// joints and weathered faces.
TexturePicture pavement(int size) {
    Canvas c(size);
    constexpr int kAcross = 4;
    const int slab = size / kAcross, joint = std::max(1, size / 128);
    const Field weather = fractal(size, 4, 4, 3, 21);
    const Field stains = noise(size, 8, 8, 22);
    const int shift = std::countr_zero(static_cast<unsigned>(slab));  // slabs are powers of two wide
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int row = y >> shift;
            const int sx = x + (row % 2) * slab / 2;
            const int col = (sx >> shift) % kAcross;
            const int ix = sx & (slab - 1), iy = y & (slab - 1);
            int v = 232 + static_cast<int>(hash(col, row, 23) % 17) - 8;
            v += swing(weather.at(x, y), 8) + grain(x, y, 24, 7);
            v -= 22 * ramp(stains.at(x, y), 50000, 60000) / 256;
            // Joints are sunk and dark; the slab's rim just beside a joint a little shaded.
            if (ix < joint || iy < joint) v = 150 + grain(x, y, 25, 8);
            else if (ix < 2 * joint || iy < 2 * joint) v -= 12;
            else if (ix >= slab - joint || iy >= slab - joint) v += 6;
            c.set(x, y, {v, v, v - 2});
        }
    return std::move(c).picture();
}

// A lawn seen from a driver's height: blades as short upright streaks with shadow between
// them, clumps a little darker or yellower, the odd bare speck.
TexturePicture grass(int size) {
    Canvas c(size);
    const Field clumps = fractal(size, 8, 8, 3, 31);
    const Field dry = fractal(size, 2, 2, 3, 32);
    const Field blades = noise(size, size / 2, size / 8, 33);
    const Field tufts = noise(size, size / 8, size / 8, 34);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int shade = swing(clumps.at(x, y), 14) + swing(blades.at(x, y), 30) + swing(tufts.at(x, y), 12) +
                              grain(x, y, 35, 12);
            Rgb g = mix({226, 240, 218}, {246, 240, 204}, ramp(dry.at(x, y), 36000, 60000) * 3 / 4);
            g = lifted(g, shade);
            if ((hash(x, y, 36) & 511) == 0) g = {240, 226, 196};
            c.set(x, y, g);
        }
    return std::move(c).picture();
}

// Crop rows running down the picture over darker soil; the object's tint gives the crop.
TexturePicture field(int size) {
    Canvas c(size);
    constexpr int kRows = 8;
    const std::vector<int> rows = parts(size, kRows);
    const Field plants = noise(size, size / 4, size / 8, 41);
    const Field ripeness = fractal(size, 2, 2, 3, 42);
    const Field clods = noise(size, size / 2, size / 2, 43);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // 0 in the furrow, 256 along the middle of a row.
            const int middle = 256 - std::abs((rows[x] & 255) * 2 - 256);
            const int cover = ramp(middle + swing(plants.at(x, y), 60), 90, 190);
            Rgb soil = lifted({150, 118, 92}, swing(clods.at(x, y), 18) + grain(x, y, 44, 8));
            Rgb crop = lifted({246, 246, 236}, swing(ripeness.at(x, y), 14) + swing(plants.at(x, y), 16) +
                                                   grain(x, y, 45, 8));
            c.set(x, y, mix(soil, crop, cover));
        }
    return std::move(c).picture();
}

// Faces of broken stone, each its own shade, cracked where they meet, with lichen specks.
TexturePicture rock(int size) {
    Canvas c(size);
    const CellField faces = cellular(size, 4, 51);
    const Field chips = noise(size, 32, 32, 52);
    const Field mottle = fractal(size, 4, 4, 4, 53);
    const Field lichen = noise(size, 8, 8, 54);
    const int crack = 24 * std::max(1, size / 256);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t k = faces.index(x, y);
            int v = 230 + static_cast<int>(hash(faces.id[k], 0, 55) % 40) - 20;
            v += swing(chips.at(x, y), 10);
            v += swing(mottle.at(x, y), 26) + grain(x, y, 57, 9);
            // The face lit towards its cell point, shaded towards its rim.
            v -= std::min(faces.f1[k] * 24 / std::max(1, size / 4), 24);
            if (faces.edge[k] < crack) v -= 90 * (crack - faces.edge[k]) / crack;
            Rgb g{v, v - 2, v - 6};
            if (lichen.at(x, y) > 48000 && (hash(x, y, 58) & 3) == 0) g = mix(g, {214, 222, 168}, 150);
            c.set(x, y, g);
        }
    return std::move(c).picture();
}

// Ripples longer than they are wide with brighter crests, near white: the material gives the
// water's colour. Drawn twice drifting, two copies cross each other's crests.
TexturePicture water(int size) {
    Canvas c(size);
    const Field swell = fractal(size, 2, 4, 3, 61);
    const Field ripple = fractal(size, 4, 16, 3, 62);
    const Field glint = noise(size, 16, 64, 63);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Crests where the ripple passes its middle: a ridge, sharp on top.
            const int r = kFull - 2 * std::abs(ripple.at(x, y) - kFull / 2);
            int v = 214 + swing(swell.at(x, y), 16) + (r - kFull / 2) * 22 / kFull;
            v += 34 * ramp(r, 56000, 64000) / 256;
            if (glint.at(x, y) > 52000) v += 14;
            c.set(x, y, {v - 8, v, v + 4});
        }
    return std::move(c).picture();
}

// Cast concrete: fine grain, pores, soft water stains.
TexturePicture concrete(int size) {
    Canvas c(size);
    const Field stains = fractal(size, 2, 2, 4, 71);
    const Field cloud = noise(size, 16, 16, 72);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int v = 234 + swing(stains.at(x, y), 14) + swing(cloud.at(x, y), 6) + grain(x, y, 73, 8);
            const uint32_t h = hash(x, y, 74) & 127;
            if (h == 0) v -= 40;
            else if (h == 1) v -= 22;
            c.set(x, y, {v, v, v - 3});
        }
    return std::move(c).picture();
}

}  // namespace nextstop::paint
