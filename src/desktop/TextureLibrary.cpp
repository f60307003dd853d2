/*
 * Maps each picture name to the function that paints it. One static table feeds both the list of
 * names and the painting by name, so a listed name always has a painter.
 */
#include "desktop/TextureLibrary.h"

#include <algorithm>
#include <utility>

#include "desktop/textures/Painters.h"

namespace nextstop {

namespace {

using Painter = TexturePicture (*)(int);

// Order matters: a row's position becomes its layer in TextureArray, so inserting a row shifts
// those after it. The facade lambdas capture nothing, which lets them convert to the plain Painter
// pointer while passing their own name.
const std::vector<std::pair<std::string, Painter>>& painters() {
    static const std::vector<std::pair<std::string, Painter>> list{
        {"asphalt", paint::asphalt},
        {"pavement", paint::pavement},
        {"grass", paint::grass},
        {"field", paint::field},
        {"rock", paint::rock},
        {"water", paint::water},
        {"brick", paint::brick},
        {"plaster", paint::plaster},
        {"roof.tiles", paint::roofTiles},
        {"facade.brick", [](int size) { return paint::facade("facade.brick", size); }},
        {"facade.plaster", [](int size) { return paint::facade("facade.plaster", size); }},
        {"facade.shop", [](int size) { return paint::facade("facade.shop", size); }},
        {"concrete", paint::concrete},
        {"wood", paint::wood},
        {"metal.corrugated", paint::corrugated},
        {"leaves", paint::leaves},
        {"bark", paint::bark},
    };
    return list;
}

}  // namespace

const std::vector<std::string>& textureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, painter] : painters()) out.push_back(name);
        return out;
    }();
    return names;
}

TexturePicture paintTexture(std::string_view name, int size) {
    // A power of two shares no bit with the number below it: 64 & 63 is 0, but 48 & 47 is 32, so
    // 48 is refused.
    if (size < 16 || (size & (size - 1)) != 0) return {};
    const auto& list = painters();
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
    return found == list.end() ? TexturePicture{} : found->second(size);
}

}  // namespace nextstop
