#pragma once
// Which key does what: each action of the bus has one key of the player's choice, kept in the
// settings as "key<Action>" with the key's printed name ("W", "Space", "Left Shift"). The arrows
// drive and steer beside them and Escape stays the back key, so a player who binds everything
// badly can still drive and leave; those keys, F11 and the console's backquote cannot be bound.
// Without a setting an action keeps its own key, placed as the game always placed it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Input.h"

namespace nextstop {

enum class Action { Drive, Brake, SteerLeft, SteerRight, Handbrake, Camera, Pause, Horn, IndicatorLeft, IndicatorRight, Hazard, Count };

struct ActionInfo {
    Action action;
    const char* id;          // "drive", as buttons of the options name it
    const char* setting;     // "keyDrive"
    Key key;                 // what the game reads for it
    const char* defaultKey;  // "W"
};

class KeyBindings {
public:
    static constexpr std::size_t kActions = static_cast<std::size_t>(Action::Count);
    static const std::array<ActionInfo, kActions>& actions();
    static const ActionInfo* find(std::string_view id);
    static const ActionInfo& info(Action a) { return actions()[static_cast<std::size_t>(a)]; }

    // The key's name as bound now.
    static std::string keyOf(Action a);
    // Whether the player moved it off its own key.
    static bool rebound(Action a);
    // The action whose key is `name`, if any (names compare without case).
    static std::optional<Action> actionOf(std::string_view name);
    static bool reserved(std::string_view name);
    // Key names compare without case: "space" is "Space".
    static bool sameKey(std::string_view a, std::string_view b);

    enum class Outcome { Bound, Swapped, Refused };
    struct Result {
        Outcome outcome = Outcome::Bound;
        std::optional<Action> other;  // the action that gave its key up, when swapped
    };
    // Binds `name` to `a` in the settings: a key of another action swaps the two, a reserved
    // one is refused and nothing changes.
    static Result bind(Action a, const std::string& name);
    // Every action back on its own key (the settings lose the key entries).
    static void reset();
};

}  // namespace nextstop
