#pragma once
// A component is a piece of an object: built-in ones (colliders, audio, UI...) and the game's
// behaviours. Components belong to their GameObject and die with it.

#include <string>

#include "platform/Object.h"

namespace nextstop {

class GameObject;
class World;
struct TypeInfo;

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    World& world() const;
    // The description registered for this component's class, or nullptr when unregistered.
    const TypeInfo* typeInfo() const;
    std::string typeName() const;

    // Built-in components hook these to join or leave the running world (physics, audio...).
    // Called when the object becomes active in hierarchy in an adopted scene, and when it stops.
    virtual void onWorldEnter() {}
    virtual void onWorldLeave() {}
    // Called when an `EnabledFlag` of this component changes.
    virtual void onEnabledChanged() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool inWorld_ = false;  // onWorldEnter ran without its onWorldLeave yet
};

// The `enabled` switch of components that have one: assigning it notifies the owner, so
// `behaviour->enabled = false` runs OnDisable just as the game code expects.
class EnabledFlag {
public:
    explicit EnabledFlag(Component* owner, bool value = true) : owner_(owner), value_(value) {}
    EnabledFlag(const EnabledFlag&) = delete;
    EnabledFlag& operator=(const EnabledFlag& other) { return *this = other.value_; }
    EnabledFlag& operator=(bool value) {
        if (value_ == value) return *this;
        value_ = value;
        owner_->onEnabledChanged();
        return *this;
    }
    operator bool() const { return value_; }
    // Sets the value without telling the owner (scene loading, template copies).
    void assignQuietly(bool value) { value_ = value; }

private:
    Component* owner_;
    bool value_;
};

}  // namespace nextstop
