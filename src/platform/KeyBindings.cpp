/*
 * Maps actions to key names through a table of defaults overlaid by the player's settings. Lookups
 * go through keyOf, which keeps no copy of its own, so bind and reset only have to change the
 * settings. To bind a key, the code first asks actionOf who holds it and then swaps if that is
 * another action.
 */
#include "platform/KeyBindings.h"

#include <algorithm>
#include <cctype>

#include "platform/PlayerSettings.h"
#include "platform/Settings.h"

namespace nextstop {

// Rows must stand in the order of Action, because info() indexes the table by the enum's value.
const std::array<ActionInfo, KeyBindings::kActions>& KeyBindings::actions() {
    static const std::array<ActionInfo, kActions> table{{
        {Action::Drive, "drive", "keyDrive", Key::W, "W"},
        {Action::Brake, "brake", "keyBrake", Key::S, "S"},
        {Action::SteerLeft, "steer_left", "keySteerLeft", Key::A, "A"},
        {Action::SteerRight, "steer_right", "keySteerRight", Key::D, "D"},
        {Action::Handbrake, "handbrake", "keyHandbrake", Key::Space, "Space"},
        {Action::Camera, "camera", "keyCamera", Key::C, "C"},
        {Action::Pause, "pause", "keyPause", Key::P, "P"},
        {Action::Horn, "horn", "keyHorn", Key::H, "H"},
        {Action::IndicatorLeft, "indicator_left", "keyIndicatorLeft", Key::Q, "Q"},
        {Action::IndicatorRight, "indicator_right", "keyIndicatorRight", Key::E, "E"},
        {Action::Hazard, "hazard", "keyHazard", Key::X, "X"},
    }};
    return table;
}

bool KeyBindings::sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const ActionInfo* KeyBindings::find(std::string_view id) {
    for (const ActionInfo& a : actions())
        if (id == a.id) return &a;
    return nullptr;
}

std::string KeyBindings::keyOf(Action a) {
    std::string bound = Settings::text(info(a).setting);
    // An empty setting counts as unset, so the default key applies.
    return bound.empty() ? info(a).defaultKey : bound;
}

bool KeyBindings::rebound(Action a) { return !sameKey(keyOf(a), info(a).defaultKey); }

std::optional<Action> KeyBindings::actionOf(std::string_view name) {
    // If the settings give two actions the same key, the earlier row wins.
    for (const ActionInfo& a : actions())
        if (sameKey(keyOf(a.action), name)) return a.action;
    return std::nullopt;
}

bool KeyBindings::reserved(std::string_view name) {
    // The empty name is refused too, since keyOf would read it back as the default key.
    for (const char* r : {"Left", "Right", "Up", "Down", "Escape", "Return", "F11", "`", ""})
        if (sameKey(name, r)) return true;
    return false;
}

KeyBindings::Result KeyBindings::bind(Action a, const std::string& name) {
    if (reserved(name)) return {Outcome::Refused, std::nullopt};
    Result result;
    if (auto holder = actionOf(name); holder && *holder != a) {
        // The holder gets a's present key, which must be read before a's own setting is
        // overwritten below. With the defaults, binding "S" to Drive writes "W" for Brake, then
        // "S" for Drive, and reports Swapped with Brake.
        PlayerSettings::set(info(*holder).setting, keyOf(a));
        result = {Outcome::Swapped, holder};
    }
    PlayerSettings::set(info(a).setting, name);
    return result;
}

void KeyBindings::reset() {
    for (const ActionInfo& a : actions()) PlayerSettings::erase(a.setting);
}

}  // namespace nextstop
