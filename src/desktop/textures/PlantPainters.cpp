// Trees and hedges: leaves and bark, near white and grey, for the part's own paint (a tree's
// crown, a hedge's green) to colour.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "desktop/textures/PaintKit.h"
#include "desktop/textures/Painters.h"

namespace nextstop::paint {

// A mass of leaves: a leaf about each cell point, lit towards its middle, over darker leaves
// behind and black gaps where the light does not reach in; some leaves a yellower green.
TexturePicture leaves(int size) {
    Canvas c(size);
    const CellField front = cellular(size, 16, 151);
    const Field back = noise(size, size / 8, size / 8, 152);
    const Field mass = fractal(size, 4, 4, 2, 153);
    const int span = size / 16;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t k = front.index(x, y);
            const uint32_t h = hash(front.id[k], 0, 154);
            const int depth = swing(mass.at(x, y), 28);
            const int radius = span * (10 + static_cast<int>(h % 5)) / 16;  // 0.6 to 0.9 of a cell
            Rgb px;
            if (front.f1[k] < radius && front.edge[k] > 6) {
                const int v = 254 - static_cast<int>(h >> 8) % 24 - front.f1[k] * 40 / std::max(1, radius) + depth;
                px = (h >> 20) % 5 == 0 ? Rgb{v + 6, v + 4, v - 34} : Rgb{v, v, v - 8};
            } else if (back.at(x, y) > 30000) {
                const int v = 186 + (back.at(x, y) - 30000) / 1200 + depth;
                px = {v, v, v - 8};
            } else {
                px = lifted({92, 92, 84}, depth / 2);
            }
            c.set(x, y, lifted(px, grain(x, y, 155, 5)));
        }
    return std::move(c).picture();
}

// Bark in ridges running up the trunk, dark furrows between, broken across now and then.
TexturePicture bark(int size) {
    Canvas c(size);
    const Field ridges = fractal(size, 32, 1, 2, 161);
    const Field sway = noise(size, 4, 8, 165);
    const Field breaks = noise(size, 16, 32, 162);
    const Field tone = fractal(size, 2, 2, 2, 163);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Furrows where the ridge noise passes its middle: a sharp dark line.
            const int r = std::abs(ridges.at(x + swing(sway.at(x, y), size / 24), y) - kFull / 2);
            int v = 200 + swing(tone.at(x, y), 12) + grain(x, y, 164, 10);
            v -= 100 * (256 - ramp(r, 0, 16000)) / 256;
            if (breaks.at(x, y) > 54000) v -= 50;
            c.set(x, y, {v, v - 6, v - 14});
        }
    return std::move(c).picture();
}

}  // namespace nextstop::paint
