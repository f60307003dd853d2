#pragma once
// Colliders: the solid shapes of the world and the trigger volumes. A collider with no
// Rigidbody on its object or above it is static world geometry; a solid collider under a
// Rigidbody is part of that body's shape; a trigger is its own volume that follows its
// object wherever it goes. Sizes are in the object's own units and grow with lossyScale().

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace nextstop {

class Rigidbody;
template <class T>
class Describe;

// A collider's shape in world units, in its object's axes (already scaled).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;       // offset from the object's origin
    Vector3 halfExtents;  // box
    float radius = 0;     // sphere, capsule
    float height = 0;     // capsule, end to end
    int axis = 1;         // capsule: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

// A collider's shape fields as written, unscaled, each kind filling its own: comparing them
// tells physics whether any was written without working out the shape.
struct ColliderFields {
    Vector3 center;
    Vector3 size;            // box
    float radius = 0;        // sphere, capsule
    float height = 0;        // capsule
    int32_t direction = 0;   // capsule
    bool operator==(const ColliderFields&) const = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    // Off takes the collider out of physics at once, as deactivating its object does:
    // no exit events, and switching it back on starts afresh.
    EnabledFlag enabled{this};

    // The nearest Rigidbody on this object or an ancestor, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // True while physics knows this collider: its object is active and it is enabled.
    bool inPhysics() const { return joined_; }

    ColliderShape worldShape() const;
    // The shape at a given lossy scale of its object: physics keeps the scale while the object's
    // transform stands still.
    virtual ColliderShape shapeAtScale(Vector3 lossyScale) const = 0;
    virtual ColliderFields shapeFields() const = 0;

    static void describe(Describe<Collider>& d);

protected:
    void onWorldEnter() override;
    void onWorldLeave() override;
    void onEnabledChanged() override;

private:
    void join();
    void part();

    bool inWorld_ = false;  // the object is active in the running world
    bool joined_ = false;
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    ColliderShape shapeAtScale(Vector3 lossyScale) const override;
    ColliderFields shapeFields() const override;
    static void describe(Describe<BoxCollider>& d);
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    ColliderShape shapeAtScale(Vector3 lossyScale) const override;
    ColliderFields shapeFields() const override;
    static void describe(Describe<SphereCollider>& d);
};

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.f;       // end to end, caps included
    int32_t direction = 1;    // the long axis: 0 x, 1 y, 2 z

    ColliderShape shapeAtScale(Vector3 lossyScale) const override;
    ColliderFields shapeFields() const override;
    static void describe(Describe<CapsuleCollider>& d);
};

}  // namespace nextstop
