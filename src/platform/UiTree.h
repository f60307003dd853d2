#pragma once
// The interface as drawn: every element active in hierarchy, back to front. Root objects go
// in creation order and each object's children follow it in their own order, so a panel
// listed after another covers it and a child covers its parent. Drawing and pointer hits
// both use this order, so what the player sees on top is what the tap reaches.

#include <vector>

#include "platform/Math.h"

namespace nextstop {

class World;
class RectTransform;
class Button;
class PointerHold;

std::vector<RectTransform*> uiDrawOrder(const World& world);

// What a pointer at `point` (reference-canvas pixels) lands on: the topmost element that
// catches pointers, i.e. carries an Image, a Button or a PointerHold. Texts let it through.
// An image over a button (a lock badge) catches the tap, so the button under it gets nothing.
struct UiHit {
    RectTransform* element = nullptr;
    Button* button = nullptr;     // on the hit element itself
    PointerHold* hold = nullptr;  // on the hit element itself
};
UiHit uiHitTest(const World& world, Vector2 point);

}  // namespace nextstop
