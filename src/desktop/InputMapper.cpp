/*
 * Collects SDL events into separate sources, the keyboard, each game pad, the mouse and the
 * touches, and joins them once a frame into the InputState. Between two publishes, latches
 * remember presses that may already be over, so a quick tap still reaches the game. Keys pass
 * through the player's bindings first, then through fixed tables. The joined keys are compared
 * with those published last, and the same joined keys or a pad's stick drive the virtual tilt.
 */
#include "desktop/InputMapper.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/KeyBindings.h"
#include "platform/Log.h"

namespace nextstop {

namespace {
constexpr float kStickHolds = 0.35f;    // stick deflection that holds Left or Right
constexpr float kTriggerHolds = 0.3f;   // trigger travel that holds Up or Down
// Lower than kStickHolds on purpose of range: a deflection of 0.2 leans the tilt but holds neither
// Left nor Right.
constexpr float kStickDeadZone = 0.15f; // worn sticks rest a little off centre

// Driving keys by position, so WASD sits under the left hand on any layout and Q and E (the
// indicators) flank W; C, P, X and H by the letter printed on the key, since they are named
// after it (camera, pause, hazard, horn).
std::optional<Key> keyOf(const SDL_Keysym& k) {
    switch (k.scancode) {
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_Q: return Key::Q;
        case SDL_SCANCODE_E: return Key::E;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_F11: return Key::F11;
        case SDL_SCANCODE_GRAVE: return Key::Backquote;
        default: break;
    }
    // Reached only by keys whose position has no entry above, so position wins over the printed
    // letter.
    switch (k.sym) {
        case SDLK_c: return Key::C;
        case SDLK_p: return Key::P;
        case SDLK_x: return Key::X;
        case SDLK_h: return Key::H;
        default: return std::nullopt;
    }
}

// A key the player bound does its action; an action's own key, once moved, does nothing.
std::optional<Key> boundKeyOf(const SDL_Keysym& k) {
    const char* name = SDL_GetKeyName(k.sym);
    // Returns the action's own key, not the one pressed, so the game needs to know nothing of
    // bindings. With the horn moved from H to J, J yields Key::H here, and H itself is stopped by
    // the loop below.
    if (name && *name)
        if (auto a = KeyBindings::actionOf(name); a && KeyBindings::rebound(*a)) return KeyBindings::info(*a).key;
    const std::optional<Key> key = keyOf(k);
    if (key)
        for (const ActionInfo& a : KeyBindings::actions())
            if (a.key == *key && KeyBindings::rebound(a.action)) return std::nullopt;
    return key;
}

std::optional<Key> keyOf(SDL_GameControllerButton b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Space;
        case SDL_CONTROLLER_BUTTON_B: return Key::Escape;
        case SDL_CONTROLLER_BUTTON_Y: return Key::C;
        case SDL_CONTROLLER_BUTTON_START: return Key::P;
        default: return std::nullopt;
    }
}

// SDL's axis runs from -32768 to 32767, so full left divides to slightly under -1 and is clamped.
float axisValue(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.f, -1.f, 1.f); }

float moveTowards(float from, float to, float step) {
    // The last step lands exactly on the target, so the value neither overshoots nor swings around
    // it.
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

// The UI takes -1 for the mouse; a finger id never collides with it.
int touchId(SDL_FingerID finger) { return static_cast<int>(finger & 0x7fffffff); }
}  // namespace

InputMapper::~InputMapper() {
    // After SDL_Quit the handles are already freed by SDL.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.handle);
}

// A release clears the source but leaves the latch set. That is what keeps a press and release
// within one poll visible to endEvents(), which alone clears the latch in normal running.
void InputMapper::hold(Keys& source, Key key, bool down) {
    const auto k = static_cast<std::size_t>(key);
    source[k] = down;
    if (down) pressedSincePublish_[k] = true;
}

void InputMapper::controllerAdded(int deviceIndex) {
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warning("game controller " + std::to_string(deviceIndex) + " could not be opened: " + SDL_GetError());
        return;
    }
    // The added event carries a device index, while later events of the pad carry its instance id,
    // so pads_ is keyed by the id.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    if (pads_.count(id)) {
        // Opening it again only raised SDL's count of users.
        SDL_GameControllerClose(gc);
        return;
    }
    pads_[id].handle = gc;
    const char* name = SDL_GameControllerName(gc);
    Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

// Clears the latches as well, so a press recorded earlier in the same poll is not published after
// the focus went. published_ stays as it is: endEvents() needs the difference to send the
// releases. Touches are only marked lifted, so they still end through their usual phases, and pads
// stay open.
void InputMapper::releaseAll() {
    keyboard_ = {};
    pressedAs_.clear();
    pressedSincePublish_ = {};
    for (auto& [id, pad] : pads_) {
        pad.held = {};
        pad.stickX = 0;
    }
    mouseDown_ = false;
    clickSincePublish_ = false;
    for (auto& t : touches_) t.lifted = true;
}

void InputMapper::handle(const SDL_Event& event, InputState&, const CanvasTransform& canvas,
                         int windowWidth, int windowHeight) {
    auto mouseAt = [&](int x, int y) {
        return canvas.toCanvas({static_cast<float>(x), static_cast<float>(y)});
    };
    auto fingerAt = [&](const SDL_TouchFingerEvent& f) {
        return canvas.toCanvas({f.x * static_cast<float>(windowWidth), f.y * static_cast<float>(windowHeight)});
    };
    auto liveTouch = [&](SDL_FingerID finger) -> TrackedTouch* {
        const int id = touchId(finger);
        // A lifted touch stays in the list until its Ended is published. Skipping it keeps a new
        // finger with the same id from changing the old touch.
        for (auto& t : touches_)
            if (t.touch.id == id && !t.lifted) return &t;
        return nullptr;
    };
    auto padOf = [&](SDL_JoystickID id) -> Pad* {
        auto it = pads_.find(id);
        return it == pads_.end() ? nullptr : &it->second;
    };

    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The first press already holds the key, so the system's auto-repeat adds nothing and
            // must not count as typing.
            if (event.key.repeat) return;
            if (event.type == SDL_KEYDOWN)
                if (const char* name = SDL_GetKeyName(event.key.keysym.sym); name && *name) typed_ = name;
            // A release lets go of what its press held, even if the key was bound anew between.
            if (event.type == SDL_KEYDOWN) {
                if (auto k = boundKeyOf(event.key.keysym)) {
                    pressedAs_[event.key.keysym.scancode] = *k;
                    hold(keyboard_, *k, true);
                }
            } else if (auto it = pressedAs_.find(event.key.keysym.scancode); it != pressedAs_.end()) {
                hold(keyboard_, it->second, false);
                pressedAs_.erase(it);
            }
            return;

        // SDL also reports touches as mouse events; the touches themselves count, not those.
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            pointer_ = mouseAt(event.motion.x, event.motion.y);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            pointer_ = mouseAt(event.button.x, event.button.y);
            mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
            if (mouseDown_) clickSincePublish_ = true;
            return;

        // And the other way round, when asked to: touches made up from the mouse.
        case SDL_FINGERDOWN:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            touches_.push_back({Touch{touchId(event.tfinger.fingerId), fingerAt(event.tfinger), Touch::Phase::Began}});
            return;
        case SDL_FINGERMOTION:
            if (TrackedTouch* t = liveTouch(event.tfinger.fingerId)) {
                t->touch.position = fingerAt(event.tfinger);
                // A finger that lands and moves within one poll stays Began, at its newest
                // position; otherwise the game would never see the touch start.
                if (t->touch.phase != Touch::Phase::Began) t->touch.phase = Touch::Phase::Moved;
            }
            return;
        case SDL_FINGERUP:
            if (TrackedTouch* t = liveTouch(event.tfinger.fingerId)) {
                t->touch.position = fingerAt(event.tfinger);
                t->lifted = true;
            }
            return;

        case SDL_CONTROLLERDEVICEADDED:
            controllerAdded(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (Pad* pad = padOf(event.cdevice.which)) {
                SDL_GameControllerClose(pad->handle);
                // The pad's held keys go with it, so endEvents() finds them in no source and
                // publishes their release.
                pads_.erase(event.cdevice.which);
            }
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = padOf(event.caxis.which)) {
                const float v = axisValue(event.caxis.value);
                switch (event.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                        pad->stickX = v;
                        // Both directions are set on each motion, so a stick thrown from -1 to 1
                        // in a single event lets go of Left as it takes Right.
                        hold(pad->held, Key::Left, v < -kStickHolds);
                        hold(pad->held, Key::Right, v > kStickHolds);
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: hold(pad->held, Key::Up, v > kTriggerHolds); break;
                    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: hold(pad->held, Key::Down, v > kTriggerHolds); break;
                    default: break;
                }
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = padOf(event.cbutton.which))
                if (auto k = keyOf(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
                    hold(pad->held, *k, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;

        case SDL_WINDOWEVENT:
            // The window will not hear the releases that happen elsewhere.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            return;
        default:
            return;
    }
}

void InputMapper::endEvents(InputState& input, float unscaledDeltaTime) {
    // Sources are kept apart and joined here, so a centred stick cannot release a held key.
    Keys want{};
    // A key is down while any source holds it or its latch is set. Comparing with published_ sends
    // changes only: a tap within one poll is set now, and released at the next call, when the
    // latch is gone.
    for (std::size_t k = 0; k < kKeys; ++k) {
        want[k] = keyboard_[k] || pressedSincePublish_[k];
        for (const auto& [id, pad] : pads_) want[k] = want[k] || pad.held[k];
        if (want[k] != published_[k]) input.setKey(static_cast<Key>(k), want[k]);
    }
    published_ = want;
    pressedSincePublish_ = {};

    // Only the last key pressed in the poll is kept, and it is emptied here so that it lasts one
    // frame.
    input.keyTyped = std::exchange(typed_, std::string());
    input.pointer = pointer_;
    input.pointerDown = mouseDown_ || clickSincePublish_;
    clickSincePublish_ = false;

    input.touches.clear();
    for (auto& t : touches_) {
        // A touch that began and lifted in one poll goes out as Began now. It then turns
        // Stationary below with its lifted mark kept, so the next call makes it Ended and removes
        // it.
        if (t.lifted && t.touch.phase != Touch::Phase::Began) t.touch.phase = Touch::Phase::Ended;
        input.touches.push_back(t.touch);
    }
    // Runs after the copy into the input, so the game receives Ended before the touch is
    // forgotten. Resetting the rest to Stationary makes a finger that sends no motion read as
    // resting next frame.
    std::erase_if(touches_, [](const TrackedTouch& t) { return t.touch.phase == Touch::Phase::Ended; });
    for (auto& t : touches_) t.touch.phase = Touch::Phase::Stationary;

    float stick = 0;
    // With several pads, the stick pushed furthest steers.
    for (const auto& [id, pad] : pads_)
        if (std::fabs(pad.stickX) > std::fabs(stick)) stick = pad.stickX;
    if (std::fabs(stick) > kStickDeadZone) {
        tilt_ = stick;
    } else {
        auto held = [&](Key k) { return want[static_cast<std::size_t>(k)]; };
        const float towards = (held(Key::Right) || held(Key::D) ? 1.f : 0.f) - (held(Key::Left) || held(Key::A) ? 1.f : 0.f);
        // At the default rate of 0.35 s, a frame of 0.07 s moves the lean by 0.2, so upright to
        // full takes five frames. A rate of zero or less gives a step of 2, the whole way from -1
        // to 1, so the lean is immediate.
        const float step = tiltRate > 0 ? std::max(unscaledDeltaTime, 0.f) / tiltRate : 2.f;
        // Starts from wherever the lean is, so letting go of a stick at 0.8 eases back to upright
        // instead of jumping.
        tilt_ = moveTowards(tilt_, towards, step);
    }
    input.acceleration.x = tilt_;
}

}  // namespace nextstop
