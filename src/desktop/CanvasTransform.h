#pragma once
// Where the 1280x720 reference canvas of the interface sits in the window: scaled evenly to
// the largest size that fits and centred, so a button is where the designer put it on any
// window shape. The 3D view fills the whole window behind it.

#include <algorithm>

#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace nextstop {

struct CanvasTransform {
    float scale = 1;
    Vector2 offset;  // window pixels of the canvas's top left corner

    // For a window (or drawable) of the given size in pixels.
    static CanvasTransform fit(float width, float height) {
        const Vector2 c = RectTransform::kCanvasSize;
        CanvasTransform t;
        t.scale = std::max(std::min(width / c.x, height / c.y), 1e-4f);
        t.offset = {(width - c.x * t.scale) * 0.5f, (height - c.y * t.scale) * 0.5f};
        return t;
    }
    Vector2 toWindow(Vector2 canvas) const { return {offset.x + canvas.x * scale, offset.y + canvas.y * scale}; }
    Vector2 toCanvas(Vector2 window) const { return {(window.x - offset.x) / scale, (window.y - offset.y) / scale}; }
};

}  // namespace nextstop
