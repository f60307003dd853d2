#pragma once
// How the interface's canvas covers the window. The canvas keeps at least the 1280x720
// reference in both directions and grows in the window's long one (1680x720 at 21:9,
// 1280x960 at 4:3), scaled evenly to fill the window: an element anchored to a corner or an
// edge sits at the window's own corner or edge, and a stretched panel fills the window.

#include <algorithm>

#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace nextstop {

struct CanvasTransform {
    float scale = 1;
    Vector2 offset;                                // window pixels of the canvas's top left corner
    Vector2 size = RectTransform::kReferenceSize;  // the canvas in its own units

    // For a window (or drawable) of the given size in pixels.
    static CanvasTransform expand(float width, float height) {
        const Vector2 c = RectTransform::kReferenceSize;
        CanvasTransform t;
        t.scale = std::max(std::min(width / c.x, height / c.y), 1e-4f);
        t.size = {std::max(width / t.scale, c.x), std::max(height / t.scale, c.y)};
        return t;
    }
    Vector2 toWindow(Vector2 canvas) const { return {offset.x + canvas.x * scale, offset.y + canvas.y * scale}; }
    Vector2 toCanvas(Vector2 window) const { return {(window.x - offset.x) / scale, (window.y - offset.y) / scale}; }
};

}  // namespace nextstop
