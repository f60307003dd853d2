/*
 * Turns key names into keys and raw key states into per-frame ones. What setKey last reported is
 * copied once a frame by beginFrame, and a press or release is the difference between the last two
 * copies. The static Input calls read the state of the current world.
 */
#include "platform/Input.h"

#include <utility>

#include "platform/World.h"

namespace nextstop {

std::optional<Key> keyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> kNames[] = {
        {"escape", Key::Escape}, {"left", Key::Left},     {"right", Key::Right},
        {"up", Key::Up},         {"down", Key::Down},     {"space", Key::Space},
        {"return", Key::Return}, {"c", Key::C},           {"p", Key::P},
        {"w", Key::W},           {"a", Key::A},           {"s", Key::S},
        {"d", Key::D},           {"f11", Key::F11},       {"backquote", Key::Backquote},
        {"q", Key::Q},           {"e", Key::E},           {"x", Key::X},
        {"h", Key::H},
    };
    for (auto& [n, k] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

void InputState::beginFrame() {
    // The old copy is saved before it is overwritten; in the other order both would be equal and
    // no press or release would show.
    heldBefore_ = heldNow_;
    heldNow_ = held_;
}

bool Input::GetKey(Key key) { return World::current().input().held(key); }
bool Input::GetKeyDown(Key key) { return World::current().input().pressed(key); }
bool Input::GetKeyUp(Key key) { return World::current().input().released(key); }
Vector3 Input::acceleration() { return World::current().input().acceleration; }
const std::vector<Touch>& Input::touches() { return World::current().input().touches; }

}  // namespace nextstop
