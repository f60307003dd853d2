/*
 * Finds members by name in a class's description, and finds components on an object by member or
 * by class, taking the first match in component order and giving null when there is none.
 */
#include "console/MemberLookup.h"

namespace nextstop {

const FieldInfo* MemberLookup::of(const TypeInfo& type, std::string_view name) {
    if (const FieldInfo* f = type.field(name)) return f;
    return type.property(name);
}

Component* MemberLookup::componentWith(const GameObject& object, std::string_view name, const FieldInfo** member) {
    for (auto& c : object.components()) {
        const TypeInfo* t = c->typeInfo();
        // Components without a description cannot be matched by name, so they are passed over.
        if (!t) continue;
        if (const FieldInfo* f = of(*t, name)) {
            *member = f;
            return c.get();
        }
    }
    // *member is left untouched here, so callers test the returned component first.
    return nullptr;
}

Component* MemberLookup::componentOfType(const GameObject& object, std::string_view typeName) {
    for (auto& c : object.components())
        if (const TypeInfo* t = c->typeInfo(); t && t->name == typeName) return c.get();
    return nullptr;
}

}  // namespace nextstop
