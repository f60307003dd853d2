/*
 * Reaches a component's world through its owning object, and finds its registered description by
 * run-time type, so the most derived class counts.
 */
#include "platform/Component.h"

#include <typeindex>

#include "platform/GameObject.h"
#include "platform/Reflection.h"

namespace nextstop {

// Needs an owner, which GameObject::attach() sets.
World& Component::world() const { return owner_->world(); }

const TypeInfo* Component::typeInfo() const { return TypeRegistry::find(std::type_index(typeid(*this))); }

std::string Component::typeName() const {
    const TypeInfo* t = typeInfo();
    return t ? t->name : "component";
}

}  // namespace nextstop
