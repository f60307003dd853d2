#pragma once
// The properties the console shows on an object: its own (name, tag, active,
// activeInHierarchy, position, rotation) and shorthands for its components' members
// (text, color, fill, interactable, enabled, playing, clip, kinematic, constraints, material,
// emission, animation). Components are reached through their descriptions only.

#include <string_view>

#include "platform/Reflection.h"

namespace nextstop {

class ObjectProperties {
public:
    static bool has(std::string_view name);
    // Throw ConsoleError when the object has no component behind the property, FieldError
    // when a written value does not fit.
    static Value read(GameObject& object, std::string_view name);
    static void write(GameObject& object, std::string_view name, const Json& value, const RefResolver& r);
};

}  // namespace nextstop
