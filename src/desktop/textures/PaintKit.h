#pragma once
// The toolkit the texture painters share: a wrapping canvas and periodic noise. The maths is
// whole numbers, and where a square root is needed, single IEEE operations (each rounded the
// same everywhere), so a picture comes out the same bytes on every machine and compiler.
//
// Noise values run 0..65535 (kFull); a painter turns them into shades with the helpers below.
// Every field repeats across the picture's edges, so whatever is painted from it tiles.

#include <cstdint>
#include <utility>
#include <vector>

#include "desktop/TextureLibrary.h"

namespace nextstop::paint {

constexpr int kFull = 65535;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// `t` of 0..256 goes from a to b.
inline Rgb mix(Rgb a, Rgb b, int t) {
    return {a.r + ((b.r - a.r) * t >> 8), a.g + ((b.g - a.g) * t >> 8), a.b + ((b.b - a.b) * t >> 8)};
}
// Brightness scaled by percent (100 keeps it).
inline Rgb scaled(Rgb c, int percent) { return {c.r * percent / 100, c.g * percent / 100, c.b * percent / 100}; }
// Brightness moved by `delta` on every channel.
inline Rgb lifted(Rgb c, int delta) { return {c.r + delta, c.g + delta, c.b + delta}; }

inline uint32_t hash(uint32_t a, uint32_t b, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ a * 0x85EBCA6Bu ^ (b + 0x632BE5ABu) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Pixels are kept as the picture's own bytes: a colour set is clamped to 0..255 at once.
class Canvas {
public:
    explicit Canvas(int size) : picture_{size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 255)} {}
    int size() const { return picture_.size; }
    // Coordinates wrap, so a shape drawn over an edge comes back in on the other side.
    Rgb get(int x, int y) const {
        const uint8_t* p = &picture_.rgba[index(x, y)];
        return {p[0], p[1], p[2]};
    }
    void set(int x, int y, Rgb c) {
        uint8_t* p = &picture_.rgba[index(x, y)];
        p[0] = clamped(c.r), p[1] = clamped(c.g), p[2] = clamped(c.b);
    }
    // The rectangle [x0, x1) x [y0, y1) in pixels, wrapping.
    void rect(int x0, int y0, int x1, int y1, Rgb c);
    TexturePicture picture() && { return std::move(picture_); }

private:
    static uint8_t clamped(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }
    size_t index(int x, int y) const {
        const int m = picture_.size - 1;  // sizes are powers of two
        return (static_cast<size_t>(y & m) * picture_.size + (x & m)) * 4;
    }
    TexturePicture picture_;
};

// A field of values 0..kFull, one a pixel, rows from the top.
struct Field {
    int size = 0;
    std::vector<uint16_t> v;
    int at(int x, int y) const { return v[static_cast<size_t>(y & (size - 1)) * size + (x & (size - 1))]; }
};

// Smooth value noise with `cellsX` by `cellsY` lattice cells across the picture (each a power
// of two; more than the pixels are taken as one a pixel).
Field noise(int size, int cellsX, int cellsY, uint32_t seed);
// Octaves of noise, each twice as fine and half as strong as the last, spread back over 0..kFull.
Field fractal(int size, int cellsX, int cellsY, int octaves, uint32_t seed);

// Jittered cells (`cells` across and down, a power of two): for each pixel the distance in
// pixels to the nearest cell point (f1), how far it lies from the border with the next nearest
// cell (edge, in sixteenths of a pixel) and which cell it is.
struct CellField {
    int size = 0;
    std::vector<int> f1, edge;
    std::vector<uint32_t> id;
    size_t index(int x, int y) const { return static_cast<size_t>(y & (size - 1)) * size + (x & (size - 1)); }
};
CellField cellular(int size, int cells, uint32_t seed);

// For each pixel along the picture, where it falls among `count` equal parts (courses of
// brick, boards, slabs): the part times 256 plus the place in it, 0..255. A table, so a
// painter does not divide by the size at every pixel.
std::vector<int> parts(int size, int count);

// A noise value as a signed change of `amplitude` at most: kFull/2 gives none.
inline int swing(int value, int amplitude) { return (value - kFull / 2) * amplitude / (kFull / 2); }
// Pixel hash as a signed change of `amplitude` at most: the fine grain of a surface.
inline int grain(int x, int y, uint32_t seed, int amplitude) {
    return static_cast<int>((hash(x, y, seed) & 0xFFFF) * (2 * amplitude + 1) >> 16) - amplitude;
}
// Where `value` passes `from` to `to`, 0 to 256 smoothly; flat outside.
inline int ramp(int value, int from, int to) {
    if (value <= from) return 0;
    if (value >= to) return 256;
    const int f = (value - from) * 256 / (to - from);
    return f * f * (768 - 2 * f) >> 16;
}

}  // namespace nextstop::paint
