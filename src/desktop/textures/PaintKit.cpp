#include "desktop/textures/PaintKit.h"

#include <algorithm>
#include <cmath>

namespace nextstop::paint {

void Canvas::fill(Rgb c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) at(x, y) = c;
}

TexturePicture Canvas::picture() const {
    TexturePicture p{size_, std::vector<uint8_t>(px_.size() * 4)};
    uint8_t* out = p.rgba.data();
    for (const Rgb& c : px_) {
        *out++ = static_cast<uint8_t>(std::clamp(c.r, 0, 255));
        *out++ = static_cast<uint8_t>(std::clamp(c.g, 0, 255));
        *out++ = static_cast<uint8_t>(std::clamp(c.b, 0, 255));
        *out++ = 255;
    }
    return p;
}

namespace {

// Where each pixel column (or row) falls between lattice points: the cell, the next one round
// the picture, and the smoothed share of the next one, 0..256.
struct Step {
    int cell, next, share;
};

std::vector<Step> steps(int size, int cells) {
    std::vector<Step> out(size);
    for (int i = 0; i < size; ++i) {
        const int pos = i * cells * 256 / size;  // lattice units, 8 fraction bits
        const int f = pos & 255, cell = pos >> 8;
        out[i] = {cell, cell + 1 == cells ? 0 : cell + 1, f * f * (768 - 2 * f) >> 16};  // 3f^2 - 2f^3
    }
    return out;
}

}  // namespace

Field noise(int size, int cellsX, int cellsY, uint32_t seed) {
    cellsX = std::clamp(cellsX, 1, size);
    cellsY = std::clamp(cellsY, 1, size);
    std::vector<int> lattice(static_cast<size_t>(cellsX) * cellsY);
    for (int j = 0; j < cellsY; ++j)
        for (int i = 0; i < cellsX; ++i) lattice[static_cast<size_t>(j) * cellsX + i] = hash(i, j, seed) & 0xFFFF;
    // Along each lattice row first, then down between the two rows about each pixel row.
    const std::vector<Step> sx = steps(size, cellsX), sy = steps(size, cellsY);
    std::vector<int> rows(static_cast<size_t>(cellsY) * size);
    for (int j = 0; j < cellsY; ++j) {
        const int* in = &lattice[static_cast<size_t>(j) * cellsX];
        int* out = &rows[static_cast<size_t>(j) * size];
        for (int x = 0; x < size; ++x) {
            const Step& s = sx[x];
            out[x] = in[s.cell] + ((in[s.next] - in[s.cell]) * s.share >> 8);
        }
    }
    Field f{size, std::vector<int>(static_cast<size_t>(size) * size)};
    for (int y = 0; y < size; ++y) {
        const int* top = &rows[static_cast<size_t>(sy[y].cell) * size];
        const int* bottom = &rows[static_cast<size_t>(sy[y].next) * size];
        const int wy = sy[y].share;
        int* out = &f.v[static_cast<size_t>(y) * size];
        for (int x = 0; x < size; ++x) out[x] = top[x] + ((bottom[x] - top[x]) * wy >> 8);
    }
    return f;
}

Field fractal(int size, int cellsX, int cellsY, int octaves, uint32_t seed) {
    Field sum{size, std::vector<int>(static_cast<size_t>(size) * size, 0)};
    int weight = 1 << (octaves - 1), total = 0;
    for (int o = 0; o < octaves; ++o, weight /= 2) {
        const Field layer = noise(size, cellsX << o, cellsY << o, seed + o * 7919);
        for (size_t i = 0; i < sum.v.size(); ++i) sum.v[i] += layer.v[i] * weight;
        total += weight;
    }
    // Back to 0..kFull; and since sums of octaves crowd the middle, stretched out by half again.
    const int64_t scale = (int64_t(3) << 15) / total;  // 1.5 / total, 15 fraction bits
    for (int& v : sum.v) v = std::clamp(kFull / 2 + static_cast<int>((v - int64_t(kFull / 2) * total) * scale >> 15), 0, kFull);
    return sum;
}

CellField cellular(int size, int cells, uint32_t seed) {
    cells = std::clamp(cells, 1, size);
    const int span = size / cells;
    // One point a cell, somewhere inside it.
    std::vector<int> px(static_cast<size_t>(cells) * cells), py(px.size());
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const uint32_t h = hash(i, j, seed);
            px[j * cells + i] = i * span + static_cast<int>((h & 0xFFFF) * span >> 16);
            py[j * cells + i] = j * span + static_cast<int>((h >> 16) * span >> 16);
        }
    CellField f{size, std::vector<int>(static_cast<size_t>(size) * size), {}, {}};
    f.edge.resize(f.f1.size());
    f.id.resize(f.f1.size());
    struct Point {
        int x, y;
        uint32_t id;
    };
    for (int cj = 0; cj < cells; ++cj)
        for (int ci = 0; ci < cells; ++ci) {
            // The points of this cell and its eight neighbours, each moved by whole pictures
            // to the side it lies on.
            Point near[9];
            int n = 0;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    const int i = ci + di, j = cj + dj;
                    const int wi = (i + cells) % cells, wj = (j + cells) % cells;
                    const uint32_t id = static_cast<uint32_t>(wj * cells + wi);
                    near[n++] = {px[id] + (i - wi) * span, py[id] + (j - wj) * span, id};
                }
            for (int y = cj * span; y < (cj + 1) * span; ++y)
                for (int x = ci * span; x < (ci + 1) * span; ++x) {
                    int64_t best = INT64_MAX, second = INT64_MAX;
                    int b = 0, s = 0;
                    for (int k = 0; k < 9; ++k) {
                        const int64_t d = int64_t(near[k].x - x) * (near[k].x - x) + int64_t(near[k].y - y) * (near[k].y - y);
                        if (d < best) {
                            second = best, s = b;
                            best = d, b = k;
                        } else if (d < second) {
                            second = d, s = k;
                        }
                    }
                    const size_t k = static_cast<size_t>(y) * size + x;
                    // Square roots and divisions of whole numbers: correctly rounded everywhere.
                    const int64_t ax = near[s].x - near[b].x, ay = near[s].y - near[b].y;
                    const double apart = std::sqrt(static_cast<double>(ax * ax + ay * ay));
                    f.f1[k] = static_cast<int>(std::sqrt(static_cast<double>(best)));
                    f.edge[k] = apart > 0 ? static_cast<int>(static_cast<double>(second - best) * 8.0 / apart) : 0;
                    f.id[k] = near[b].id;
                }
        }
    return f;
}

int ramp(int value, int from, int to) {
    if (value <= from) return 0;
    if (value >= to) return 256;
    const int f = (value - from) * 256 / (to - from);
    return f * f * (768 - 2 * f) / 65536;
}

}  // namespace nextstop::paint
