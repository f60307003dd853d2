#pragma once
// What the player does, as the game sees it: keys held and pressed this frame, the back key,
// the pointer and touches on the interface's canvas, and the device's tilt. The window
// (or the console) feeds it; the frame loop turns held keys into this frame's presses.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace nextstop {

enum class Key {
    Escape, Left, Right, Up, Down, Space, Return, C, P, W, A, S, D, F11, Backquote,
    Q, E, X, H,
    Count
};

// "escape", "left", "space", "c", ...; nothing for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

struct Touch {
    int id = 0;
    Vector2 position;  // reference-canvas pixels, origin top left
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class InputState {
public:
    void setKey(Key key, bool down) { held_[index(key)] = down; }
    // Called by the frame loop first thing: this frame's presses and releases.
    void beginFrame();

    bool held(Key key) const { return heldNow_[index(key)]; }
    bool pressed(Key key) const { return heldNow_[index(key)] && !heldBefore_[index(key)]; }
    bool released(Key key) const { return !heldNow_[index(key)] && heldBefore_[index(key)]; }

    Vector3 acceleration;  // device tilt, x sideways in -1..1
    Vector2 pointer;       // reference-canvas pixels
    bool pointerDown = false;
    std::vector<Touch> touches;
    // The printed name of a key pressed since the last frame ("W", "Left Shift"), for a key
    // being bound; "" when none was.
    std::string keyTyped;

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> heldNow_{};
    std::array<bool, kKeys> heldBefore_{};
};

// Game code's view of the current world's input.
struct Input {
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static Vector3 acceleration();
    static const std::vector<Touch>& touches();
};

}  // namespace nextstop
