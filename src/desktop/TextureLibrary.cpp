#include "desktop/TextureLibrary.h"

#include <algorithm>

namespace nextstop {

const std::vector<std::string>& textureNames() {
    static const std::vector<std::string> names{"asphalt", "pavement", "grass", "field", "rock", "water",
                                                "brick", "plaster", "roof.tiles", "facade.brick",
                                                "facade.plaster", "facade.shop"};
    return names;
}

// A plain grey check until the painters are written: enough to see where a texture lands.
TexturePicture paintTexture(std::string_view name, int size) {
    const auto& names = textureNames();
    if (std::find(names.begin(), names.end(), name) == names.end() || size < 16) return {};
    TexturePicture p{size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 255)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t v = ((x * 8 / size) + (y * 8 / size)) % 2 ? 200 : 235;
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * size + x) * 4];
            px[0] = px[1] = px[2] = v;
        }
    return p;
}

}  // namespace nextstop
