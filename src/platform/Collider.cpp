/*
 * Registers colliders with their world's physics and turns their shape fields into scaled shapes.
 * World entry, world exit and the enabled switch all lead to join() or part(), with joined_
 * recording which of the two came last. Each shape class answers two questions: shapeAtScale()
 * works out the shape for a given scale, and shapeFields() copies the raw fields so that a change
 * can be spotted by comparison.
 */
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Reflection.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

namespace nextstop {

namespace {
Vector3 absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float largest(Vector3 v) { return std::max({v.x, v.y, v.z}); }
float component(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 2 ? v.z : v.y); }
}  // namespace

// Objects leave the world before they go; this only guards a collider dropped some other way.
Collider::~Collider() { part(); }

// The search starts at the collider's own object and ignores whether objects are active.
Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::describe(Describe<Collider>& d) {
    d.field("isTrigger", &Collider::isTrigger);
    d.field("enabled", &Collider::enabled);
}

void Collider::onWorldEnter() {
    // Set even when the collider is switched off, so that a later switch-on knows it may join.
    // Component has a private flag of the same name, which is separate.
    inWorld_ = true;
    if (enabled) join();
}

void Collider::onWorldLeave() {
    inWorld_ = false;
    part();
}

// EnabledFlag stores its new value before calling this, so `enabled` already reads as the new
// state. Outside the world this falls through to part(), which does nothing for a collider that
// has not joined.
void Collider::onEnabledChanged() {
    if (inWorld_ && enabled)
        join();
    else
        part();
}

void Collider::join() {
    if (joined_) return;
    joined_ = true;
    world().physics().add(*this);
}

void Collider::part() {
    // Must come before world(): a collider that was never attached has a null owner, and its
    // destructor still calls part().
    if (!joined_) return;
    joined_ = false;
    world().physics().remove(*this);
}

// --- shapes --------------------------------------------------------------------------------

ColliderShape Collider::worldShape() const { return shapeAtScale(gameObject().lossyScale()); }

ColliderShape BoxCollider::shapeAtScale(Vector3 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // The centre keeps the sign of the scale while the extents drop it: centre (1, 0, 0) and size
    // (2, 1, 1) under scale (-3, 1, 1) give centre (-3, 0, 0) and half extents (3, 0.5, 0.5).
    s.center = Vector3::Scale(scale, center);
    s.halfExtents = absolute(Vector3::Scale(scale, size)) * 0.5f;
    return s;
}

ColliderFields BoxCollider::shapeFields() const {
    ColliderFields f;
    f.center = center;
    f.size = size;
    return f;
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.base<Collider>();
    d.field("center", &BoxCollider::center);
    d.field("size", &BoxCollider::size);
}

// Signs are dropped before the axes are compared: radius 0.5 under scale (1, -4, 2) becomes 2.
ColliderShape SphereCollider::shapeAtScale(Vector3 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = Vector3::Scale(scale, center);
    // A sphere stays round: the largest scale axis wins.
    s.radius = std::fabs(radius) * largest(absolute(scale));
    return s;
}

ColliderFields SphereCollider::shapeFields() const {
    ColliderFields f;
    f.center = center;
    f.radius = radius;
    return f;
}

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.base<Collider>();
    d.field("center", &SphereCollider::center);
    d.field("radius", &SphereCollider::radius);
}

ColliderShape CapsuleCollider::shapeAtScale(Vector3 lossyScale) const {
    Vector3 scale = absolute(lossyScale);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    // A direction outside 0 to 2 falls back to y.
    s.axis = direction >= 0 && direction <= 2 ? direction : 1;
    s.center = Vector3::Scale(lossyScale, center);
    // The radius follows the larger of the two cross axes, the length the long axis.
    float across = 0;
    for (int a = 0; a < 3; ++a)
        if (a != s.axis) across = std::max(across, component(scale, a));
    s.radius = std::fabs(radius) * across;
    // The height never drops below the two caps. With radius 0.5, height 2 and direction 1, scale
    // (3, 1, 1) gives radius 1.5 and height 3 rather than 2, which is a sphere.
    s.height = std::max(std::fabs(height) * component(scale, s.axis), 2.f * s.radius);
    return s;
}

ColliderFields CapsuleCollider::shapeFields() const {
    ColliderFields f;
    f.center = center;
    f.radius = radius;
    f.height = height;
    f.direction = direction;
    return f;
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.base<Collider>();
    d.field("center", &CapsuleCollider::center);
    d.field("radius", &CapsuleCollider::radius);
    d.field("height", &CapsuleCollider::height);
    d.field("direction", &CapsuleCollider::direction);
}

}  // namespace nextstop
