#pragma once
// Turns this frame's pointers (the mouse and each touch) and shortcut keys into what the
// interface does: hover and pressed looks, clicks, holds. A click is a press and release on
// the same button with nothing drawn over it in between. Runs at the start of each frame,
// right after input, so handlers see the frame's state as Update will.

#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace nextstop {

class World;
class InputState;
class Button;
class GameObject;
class PointerHold;

class UiPointer {
public:
    void process(World& world, const InputState& input);

private:
    struct Sample {
        int id;
        Vector2 position;
        bool down;
    };
    struct Tracked {
        Ref<GameObject> captured;  // the element the press began on, or empty
        bool down = false;
        Vector2 last;  // where it was last seen, for a touch that vanishes from the list
    };

    void follow(World& world, const Sample& s, Tracked& t);
    void pressShortcuts(World& world, const InputState& input);

    std::unordered_map<int, Tracked> pointers_;
    std::vector<Ref<PointerHold>> holding_;  // holds set last frame, cleared before each frame
    Ref<Button> hovered_;
    std::vector<Ref<Button>> pressedLooks_;
    // Hover is looked for only once a mouse has moved: a headless world has none, and the
    // search walks the whole interface.
    Vector2 lastPointer_;
    bool pointerSeen_ = false;
};

}  // namespace nextstop
