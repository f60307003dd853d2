#pragma once
// SDL's events as the game's input: keys (arrows and WASD drive, Escape is the back key,
// Space brakes, Q and E the indicators, X the hazard lights, H the horn, C the camera,
// P pause, F11 and the backquote for the window; the player may move each action of the bus to
// another key, see KeyBindings), the mouse as
// the pointer and touches on the reference canvas, and game controllers (the left stick steers
// like the left and right keys, the right trigger drives, the left trigger brakes, A brakes
// hard, B is the back key, Y the camera, Start pause). A desktop has no
// tilt sensor, so the left and right keys and the stick also lean a virtual device: the
// bus steers by that lean in tilt mode and by the keys themselves in button mode.
//
// The frame loop's contract: poll every event into handle(), then call endEvents() once,
// then run the world's frame. handle() only records; endEvents() publishes to the
// InputState, so each change is seen by exactly one world frame even when it began and ended
// between two frames:
// - a key or mouse button pressed and released within one poll is held for one frame and
//   released the next;
// - a touch goes Began (one frame), then Moved in frames after it moved, else Stationary,
//   then Ended (one frame), then it is gone; one that began and ended within one poll is
//   Began for a frame, then Ended for one.
// Only keys whose mapped state changes are set, so keys set by the console stay as it left
// them. Losing the window's focus releases every key and the pointer and ends every touch.

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "desktop/CanvasTransform.h"
#include "platform/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace nextstop {

class InputMapper {
public:
    InputMapper() = default;
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // Window pixel coordinates of mouse events map to the canvas through `canvas`; touch
    // coordinates (0..1 of the window) through `canvas` and the window's size. `input` is
    // only written by endEvents().
    void handle(const SDL_Event& event, InputState& input, const CanvasTransform& canvas,
                int windowWidth, int windowHeight);
    // Once a frame after the events, before the world's frame: publishes keys, pointer and
    // touches, and leans the virtual tilt (input.acceleration.x) towards the held direction,
    // or back to upright when none or both are held; a stick off centre sets it directly.
    void endEvents(InputState& input, float unscaledDeltaTime);

    // Seconds from upright to full lean with a key held.
    float tiltRate = 0.35f;

private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    using Keys = std::array<bool, kKeys>;

    struct Pad {
        _SDL_GameController* handle = nullptr;
        float stickX = 0;  // -1..1
        Keys held{};
    };
    struct TrackedTouch {
        Touch touch;
        bool lifted = false;  // its finger went up; Ended once Began was published
    };

    void hold(Keys& source, Key key, bool down);
    void controllerAdded(int deviceIndex);
    void releaseAll();

    Keys keyboard_{};
    std::map<int, Key> pressedAs_;  // by scancode: what each key held down holds
    std::string typed_;
    std::map<int, Pad> pads_;  // by joystick instance id
    Keys pressedSincePublish_{};
    Keys published_{};

    Vector2 pointer_;
    bool mouseDown_ = false;
    bool clickSincePublish_ = false;

    std::vector<TrackedTouch> touches_;
    float tilt_ = 0;
};

}  // namespace nextstop
