// Walls and roofs: brick in its own colours; plaster, roof tiles, boards and corrugated
// sheet near white, for the material and the object's tint to colour.
#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "desktop/textures/PaintKit.h"
#include "desktop/textures/Painters.h"

namespace nextstop::paint {

// Red brick shades, some burnt darker, set in pale mortar that sits back.
void layBrick(Canvas& c, int courses, int across, int rowsScale, uint32_t seed) {
    const int size = c.size();
    const std::vector<int> down = parts(size, courses), along = parts(size, across);
    const Field weather = fractal(size, 2, 2 * rowsScale, 3, seed);
    const Field speck = noise(size, size / 2, size / 2, seed + 1);
    // Mortar as a share of a brick: about a centimetre in each direction.
    const int mortarV = 44, mortarU = 12;
    for (int y = 0; y < size; ++y) {
        // The course, the place down it, and every other course laid half a brick on.
        const int course = down[y] >> 8, v = down[y] & 255, offset = (course % 2) * 128;
        for (int x = 0; x < size; ++x) {
            const int sx = along[x] + offset, u = sx & 255;
            const int col = (sx >> 8) < across ? sx >> 8 : (sx >> 8) - across;
            const uint32_t h = hash(col, course, seed + 2);
            Rgb face{152, 74, 54};
            const int kind = h % 10;
            if (kind < 2) face = {118, 56, 44};
            else if (kind < 4) face = {168, 94, 68};
            else if (kind == 4) face = {140, 82, 66};
            face = lifted(face, static_cast<int>(h >> 8) % 13 - 6 + swing(speck.at(x, y), 10) +
                                    grain(x, y, seed + 3, 7));
            Rgb mortar = lifted({186, 180, 168}, grain(x, y, seed + 4, 10));
            Rgb px = face;
            if (v < mortarV || u < mortarU) px = mortar;
            // The brick's top edge catches the light; under its bottom edge the mortar is shaded.
            else if (v < mortarV + 30) px = lifted(face, 10);
            else if (v > 236) px = scaled(face, 88);
            if (v < mortarV / 2 && u >= mortarU) px = scaled(mortar, 80);
            c.set(x, y, lifted(px, swing(weather.at(x, y), 10)));
        }
    }
}

TexturePicture brick(int size) {
    Canvas c(size);
    layBrick(c, 24, 8, 1, 81);
    return std::move(c).picture();
}

// Render smoothed by hand: a fine grain, a softer cloud, and rain streaks running down.
void layPlaster(Canvas& c, int rowsScale, uint32_t seed) {
    const int size = c.size();
    const Field cloud = fractal(size, 4, 4 * rowsScale, 4, seed);
    const Field streaks = fractal(size, 32, 2 * rowsScale, 2, seed + 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int v = 238 + swing(cloud.at(x, y), 9) + grain(x, y, seed + 2, 6);
            v -= 6 * ramp(streaks.at(x, y), 46000, 60000) / 256;
            c.set(x, y, {v, v - 1, v - 4});
        }
}

TexturePicture plaster(int size) {
    Canvas c(size);
    layPlaster(c, 1, 91);
    return std::move(c).picture();
}

// Clay tiles in courses, each overlapping the one below: light where it bows up, dark in the
// shadow of the course above; the joints between tiles offset course to course.
TexturePicture roofTiles(int size) {
    Canvas c(size);
    constexpr int kCourses = 6, kAcross = 8;
    const Field weather = fractal(size, 2, 2, 4, 101);
    const Field moss = noise(size, 8, 8, 102);
    const std::vector<int> down = parts(size, kCourses), along = parts(size, kAcross);
    for (int y = 0; y < size; ++y) {
        const int course = down[y] >> 8, v = down[y] & 255, offset = (course % 2) * 128;
        for (int x = 0; x < size; ++x) {
            const int sx = along[x] + offset;
            const int col = (sx >> 8) % kAcross, u = sx & 255;
            // Each tile's lower rim is round: it hangs lower at its middle than at its sides.
            const int bow = 256 - std::abs(u * 2 - 256);  // 0 at the sides, 256 in the middle
            const int rim = 206 + (bow * (512 - bow) >> 8) * 40 / 256;
            int shade = 242 + static_cast<int>(hash(col, course, 103) % 21) - 10;
            shade += (bow - 128) * 20 / 256;  // the crown of the tile lit
            shade -= (256 - v) * 18 / 256;    // tucked under the course above
            if (v > rim) shade = 165 + (v - rim);  // below the rim: the next course, in shadow
            if (u < 5 || u > 251) shade -= 60;
            shade += swing(weather.at(x, y), 12) + grain(x, y, 104, 6);
            Rgb px{shade, shade - 2, shade - 4};
            if (moss.at(x, y) > 50000 && v > 150) px = mix(px, {190, 200, 150}, 110);
            c.set(x, y, px);
        }
    }
    return std::move(c).picture();
}

// Upright boards with their grain, the gap between boards dark, a knot here and there.
TexturePicture wood(int size) {
    Canvas c(size);
    constexpr int kBoards = 8;
    const int board = size / kBoards, gap = std::max(1, size / 128);
    const Field fibre = fractal(size, 32, 2, 3, 111);
    const Field weather = fractal(size, 2, 4, 3, 112);
    const int shift = std::countr_zero(static_cast<unsigned>(board));  // boards are powers of two wide
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int col = x >> shift, ix = x & (board - 1);
            int v = 226 + static_cast<int>(hash(col, 0, 114) % 21) - 10;
            v += swing(fibre.at(x + col * 37, y), 18) + swing(weather.at(x, y), 10) + grain(x, y, 115, 5);
            // Now and then a knot: a small dark eye, taller than wide like the grain about it,
            // somewhere in the middle of a half-picture length of board.
            const int length = size / 2, piece = y < length ? 0 : 1;
            const uint32_t knot = hash(col, piece, 113);
            if (knot % 3 == 0) {
                const int kx = col * board + board / 4 + static_cast<int>((knot >> 8) % (board / 2 + 1));
                const int ky = piece * length + length / 4 + static_cast<int>((knot >> 16) % (length / 2 + 1));
                const int dx = (x - kx) * 2, dy = y - ky, r = std::max(1, size / 80);
                if (dx * dx + dy * dy < r * r) v -= 36;
                else if (dx * dx + dy * dy < 4 * r * r) v -= 10;
            }
            if (ix < gap) v = 110;
            else if (ix < 2 * gap) v -= 22;
            else if (ix >= board - gap) v += 8;
            c.set(x, y, {v, v - 4, v - 10});
        }
    return std::move(c).picture();
}

// Ribbed steel sheet: ribs running down, lit on one flank, with a little rust and dirt
// streaking down from the top.
TexturePicture corrugated(int size) {
    Canvas c(size);
    constexpr int kRibs = 16;
    const Field dirt = fractal(size, 8, 2, 3, 121);
    const Field rust = fractal(size, 16, 2, 2, 122);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int t = (x * kRibs * 256 / size) & 255;  // across one rib
            // A rounded wave: the flank to the light bright, the other dark, flat crests.
            const int s = t < 128 ? t : 256 - t;         // 0..128..0
            const int wave = (s * s / 64) - 128;         // -128 .. 128
            int v = 226 + wave * 30 / 128 + (t < 128 ? 10 : -10);
            v -= 26 * ramp(dirt.at(x, y), 38000, 58000) / 256;
            v += grain(x, y, 123, 5);
            Rgb px{v, v, v + 2};
            px = mix(px, {190, 140, 110}, ramp(rust.at(x, y), 50000, 64000) * 3 / 8);
            c.set(x, y, px);
        }
    return std::move(c).picture();
}

}  // namespace nextstop::paint
