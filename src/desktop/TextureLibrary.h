#pragma once
// The pictures laid over materials, painted by code at start: the same name always gives
// the same picture. Each is square, a power of two wide, tiles seamlessly, and holds sRGB
// colour in RGBA8 rows from the top. A material names one ("texture" in the catalogue).
//
// How the scene renderer lays them (so a picture is painted for it):
//  - In metres: a face's texture coordinates are the object's local position times its
//    scale, on the plane across the face's main axis, divided by the material's tile.
//  - A "facade.*" picture is two storeys: its lower half the ground storey (doors, shop
//    windows), its upper half any storey above; a tile is one storey high and one bay wide.
//    Only walls take it; tops and bottoms keep the plain colour.
//  - "water" drifts: the renderer moves it with time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nextstop {

struct TexturePicture {
    int size = 0;               // pixels across and down
    std::vector<uint8_t> rgba;  // size * size * 4
};

// Every name a material may give, in a fixed order.
const std::vector<std::string>& textureNames();
// The named picture `size` pixels across (a power of two, 16 or more); empty for an unknown name.
TexturePicture paintTexture(std::string_view name, int size);

}  // namespace nextstop
