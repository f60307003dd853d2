#pragma once
// Where a piece of interface sits on the screen. Everything is laid out in canvas pixels,
// origin at the top left, y growing downwards, on a canvas of at least 1280x720 that the
// window widens or heightens to its own shape (its world's canvasSize()); headless it is
// exactly 1280x720. Anchors are fractions of the parent rectangle (or of the canvas).

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace nextstop {

struct Rect {
    float x = 0, y = 0;  // top left corner
    float width = 0, height = 0;

    bool contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
public:
    // The size designers lay out on; the canvas is never smaller in either direction.
    static constexpr Vector2 kReferenceSize{1280, 720};

    // The anchor corners in the parent, 0..1 each way: equal corners pin the element to a
    // point, different ones stretch it with the parent.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The element's own reference point, 0..1 over its rectangle.
    Vector2 pivot{0.5f, 0.5f};
    // Offset of the pivot from the anchors' reference point, pixels.
    Vector2 anchoredPosition;
    // Size beyond the span of the anchors, pixels: the full size when the anchors meet.
    Vector2 sizeDelta{100, 100};

    // The element's rectangle on the canvas, resolved against the nearest ancestor with a
    // RectTransform, or the whole canvas of its world. Object scale is not applied.
    Rect screenRect() const;
    // The same against a given parent rectangle.
    Rect resolveIn(const Rect& parent) const;

    static void describe(Describe<RectTransform>& d);
};

}  // namespace nextstop
