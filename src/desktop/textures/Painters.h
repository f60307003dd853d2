#pragma once
// The painters behind paintTexture(), one a picture, each for a size already checked to be a
// power of two of 16 or more.

#include <string_view>
#include <vector>

#include "desktop/TextureLibrary.h"

namespace nextstop::paint {

TexturePicture asphalt(int size);
TexturePicture pavement(int size);
TexturePicture grass(int size);
TexturePicture field(int size);
TexturePicture rock(int size);
TexturePicture water(int size);
TexturePicture concrete(int size);

TexturePicture brick(int size);
TexturePicture plaster(int size);
TexturePicture roofTiles(int size);
TexturePicture wood(int size);
TexturePicture corrugated(int size);

TexturePicture leaves(int size);
TexturePicture bark(int size);

class Canvas;
// The wall surfaces, laid over a whole canvas: `rowsScale` 2 where a pixel down the picture
// spans twice the metres of one across (a facade's storeys).
void layBrick(Canvas& c, int courses, int across, int rowsScale, uint32_t seed);
void layPlaster(Canvas& c, int rowsScale, uint32_t seed);

// Where a facade's openings lie, as shares of the picture (0..1, rows from the top): the upper
// storey is the top half, the ground storey the bottom half.
struct Opening {
    float x0, y0, x1, y1;
    bool door;  // else a window (a shop window counts as one)
};
struct FacadeLayout {
    std::vector<Opening> openings;
};
// The layout of "facade.brick", "facade.plaster" or "facade.shop"; no openings for any other name.
FacadeLayout facadeLayout(std::string_view name);
TexturePicture facade(std::string_view name, int size);

}  // namespace nextstop::paint
