#pragma once
// A described member by name: a stored field first, then a computed property.

#include <string_view>

#include "platform/Reflection.h"

namespace nextstop {

class MemberLookup {
public:
    static const FieldInfo* of(const TypeInfo& type, std::string_view name);
    // The first component of `object`, in component order, whose class has member `name`.
    static Component* componentWith(const GameObject& object, std::string_view name, const FieldInfo** member);
    // The first component of `object` of the class described as `typeName`.
    static Component* componentOfType(const GameObject& object, std::string_view typeName);
};

}  // namespace nextstop
