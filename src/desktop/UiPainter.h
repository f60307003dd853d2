#pragma once
// Draws the retained interface of the world (RectTransform elements in uiDrawOrder) through
// Dear ImGui's background draw list, scaled by the canvas transform:
// - Image: its colour (times a Button's current tint on the same object); the fill amount
//   with fillMethod "horizontal" (left to right) or "radial" (clockwise from the top); the
//   object's local rotation about z turns it about its pivot (positive counterclockwise). A
//   sprite names a PNG under assets/sprites/ (NAME or NAME.png) or one of the drawn shapes
//   "circle", "ring", "wheel" (a ring with three spokes and a hub), "arrow" (pointing right).
//   A PNG that cannot be loaded is logged once and drawn as the plain rectangle.
// - Button without an Image: a rounded rectangle in its current tint.
// - UiStrokes: after the Image, its backdrop, then its polylines, triangles and dots, clipped
//   to the rectangle; its source is asked to fill them first.
// - Text: in the font atlas's font at fontSize canvas pixels, aligned in its rectangle,
//   wrapped at its width, centred vertically; texts are not turned. A text's lines are laid
//   out again only when it, its size, its box or the font changes.
// Calls between ImGui::NewFrame and ImGui::Render. The canvas transform is for ImGui's display
// size (io.DisplaySize), which its draw lists use. Sprite textures live in the GL context
// current at the first draw: destroy the painter before that context.

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/CanvasTransform.h"

namespace nextstop {

class World;
class FontAtlas;

class UiPainter {
public:
    // `spritesDir` empty: the game's assets/sprites.
    explicit UiPainter(FontAtlas& fonts, std::filesystem::path spritesDir = {});
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void draw(const World& world, const CanvasTransform& canvas);

private:
    struct Sprites;
    struct TextLayouts;
    FontAtlas& fonts_;
    std::unique_ptr<Sprites> sprites_;
    std::unique_ptr<TextLayouts> layouts_;
};

}  // namespace nextstop
