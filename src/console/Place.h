#pragma once
// Where an EXPR leads: a component's field or property, an object's property, a static
// member, a named method, or a bare value (a list element, a reference) that can only be read.
// A place holds plain pointers: it lives for one console command, between frames.

#include <optional>
#include <string>

#include "platform/Reflection.h"

namespace nextstop {

class StaticMember;
class World;

struct Place {
    enum class Kind { Value, Field, ObjectProperty, Static, Method } kind = Kind::Value;
    std::string text;  // the EXPR up to here, for messages

    Value value;                        // Kind::Value
    Component* component = nullptr;     // Field, Method
    const FieldInfo* field = nullptr;   // Field
    const MethodInfo* method = nullptr; // Method
    GameObject* object = nullptr;       // ObjectProperty
    std::string property;               // ObjectProperty
    StaticMember* member = nullptr;     // Static

    // Throw ConsoleError when the place cannot do it, FieldError when a value does not fit.
    Value read() const;
    void write(const Json& value, const RefResolver& r) const;
    // Calls the method through `world.call`, so an error inside it is logged, not thrown.
    void call(World& world, const std::optional<std::string>& argument) const;
};

}  // namespace nextstop
