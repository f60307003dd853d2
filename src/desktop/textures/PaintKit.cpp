#include "desktop/textures/PaintKit.h"

#include <algorithm>
#include <cmath>

namespace nextstop::paint {

void Canvas::rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) set(x, y, c);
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

namespace {

// Adds `weight` times the noise to `sum`, one value a pixel.
void addNoise(std::vector<int>& sum, int size, int cellsX, int cellsY, uint32_t seed, int weight) {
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
    for (int y = 0; y < size; ++y) {
        const int* top = &rows[static_cast<size_t>(sy[y].cell) * size];
        const int* bottom = &rows[static_cast<size_t>(sy[y].next) * size];
        const int wy = sy[y].share;
        int* out = &sum[static_cast<size_t>(y) * size];
        for (int x = 0; x < size; ++x) out[x] += (top[x] + ((bottom[x] - top[x]) * wy >> 8)) * weight;
    }
}

}  // namespace

Field noise(int size, int cellsX, int cellsY, uint32_t seed) {
    std::vector<int> sum(static_cast<size_t>(size) * size, 0);
    addNoise(sum, size, cellsX, cellsY, seed, 1);
    return {size, std::vector<uint16_t>(sum.begin(), sum.end())};
}

Field fractal(int size, int cellsX, int cellsY, int octaves, uint32_t seed) {
    std::vector<int> sum(static_cast<size_t>(size) * size, 0);
    int weight = 1 << (octaves - 1), total = 0;
    for (int o = 0; o < octaves; ++o, weight /= 2) {
        addNoise(sum, size, cellsX << o, cellsY << o, seed + o * 7919, weight);
        total += weight;
    }
    // Back to 0..kFull; and since sums of octaves crowd the middle, stretched out by half again.
    const int64_t scale = (int64_t(3) << 15) / total;  // 1.5 / total, 15 fraction bits
    Field f{size, std::vector<uint16_t>(sum.size())};
    for (size_t i = 0; i < sum.size(); ++i)
        f.v[i] = static_cast<uint16_t>(
            std::clamp(kFull / 2 + static_cast<int>((sum[i] - int64_t(kFull / 2) * total) * scale >> 15), 0, kFull));
    return f;
}

std::vector<int> parts(int size, int count) {
    std::vector<int> out(size);
    for (int i = 0; i < size; ++i) out[i] = i * count * 256 / size;
    return out;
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
            // Eight over the distance between each two of them: what turns the gap between two
            // squared distances into sixteenths of a pixel from their border.
            float across[9][9];
            for (int a = 0; a < 9; ++a)
                for (int b = 0; b < 9; ++b) {
                    const int64_t ax = near[a].x - near[b].x, ay = near[a].y - near[b].y;
                    const float apart = std::sqrt(static_cast<float>(ax * ax + ay * ay));
                    across[a][b] = apart > 0 ? 8.f / apart : 0.f;
                }
            for (int y = cj * span; y < (cj + 1) * span; ++y)
                for (int x = ci * span; x < (ci + 1) * span; ++x) {
                    int best = INT32_MAX, second = INT32_MAX;
                    int b = 0, s = 0;
                    for (int k = 0; k < 9; ++k) {
                        const int dx = near[k].x - x, dy = near[k].y - y;
                        const int d = dx * dx + dy * dy;
                        if (d < best) {
                            second = best, s = b;
                            best = d, b = k;
                        } else if (d < second) {
                            second = d, s = k;
                        }
                    }
                    const size_t k = static_cast<size_t>(y) * size + x;
                    // Square roots and products of single floats are rounded the same everywhere.
                    f.f1[k] = static_cast<int>(std::sqrt(static_cast<float>(best)));
                    f.edge[k] = static_cast<int>(static_cast<float>(second - best) * across[b][s]);
                    f.id[k] = near[b].id;
                }
        }
    return f;
}

}  // namespace nextstop::paint
