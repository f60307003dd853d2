/*
 * Holds the game's side of a physics body: its described fields, the velocities game code sets and
 * the forces it piles up. Entering the world adds the body to physics and leaving removes it, with
 * joined_ keeping the two paired. Setters and force calls move nothing themselves; they only store
 * values that PhysicsBody has access to.
 */
#include "platform/Rigidbody.h"

#include "platform/GameObject.h"
#include "platform/JsonFile.h"
#include "platform/Physics.h"
#include "platform/World.h"

namespace nextstop {

namespace {
struct ConstraintsName {
    RigidbodyConstraints value;
    const char* name;
};
constexpr ConstraintsName kConstraints[] = {
    {RigidbodyConstraints::None, "none"},
    {RigidbodyConstraints::FreezeRotation, "freezeRotation"},
    {RigidbodyConstraints::FreezeAll, "freezeAll"},
};
}  // namespace

const char* constraintsName(RigidbodyConstraints c) {
    for (auto& n : kConstraints)
        if (n.value == c) return n.name;
    return "none";
}

void FieldCodec<RigidbodyConstraints>::read(RigidbodyConstraints& f, const Json& j, const RefResolver&) {
    // The match is exact, and a value that is not a string falls through to the same error as an
    // unknown name.
    if (j.is_string())
        for (auto& n : kConstraints)
            if (j.get<std::string>() == n.name) {
                f = n.value;
                return;
            }
    throw FieldError("expected \"none\", \"freezeRotation\" or \"freezeAll\", got " + shortJson(j));
}

Value FieldCodec<RigidbodyConstraints>::inspect(const RigidbodyConstraints& f) {
    return Value::of(constraintsName(f));
}

// Objects leave the world before they go; this only guards a body dropped some other way.
Rigidbody::~Rigidbody() {
    // onWorldLeave() clears joined_, so a body that left normally is not removed twice.
    if (joined_) world().physics().remove(*this);
}

void Rigidbody::describe(Describe<Rigidbody>& d) {
    d.field("mass", &Rigidbody::mass);
    d.field("isKinematic", &Rigidbody::isKinematic);
    d.field("useGravity", &Rigidbody::useGravity);
    d.field("constraints", &Rigidbody::constraints);
    d.field("drag", &Rigidbody::drag);
    d.field("angularDrag", &Rigidbody::angularDrag);
    // Velocities are properties, so scene files do not store them and copied bodies do not inherit
    // them.
    d.property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity);
    d.property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
}

void Rigidbody::setVelocity(Vector3 v) {
    velocity_ = v;
    // Raised even when the new value equals the old one.
    velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    angularVelocitySet_ = true;
}

// Calls add up: two pushes of 5 before a step act as 10.
void Rigidbody::AddForce(Vector3 force) { force_ += force; }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint) {
    // The body turns about its object's origin, so that is where the lever starts.
    force_ += force;
    // A force of 10 along z applied 2 along x from the origin adds a torque of -20 about y.
    torque_ += Vector3::Cross(worldPoint - gameObject().position(), force);
}

void Rigidbody::AddTorque(Vector3 torque) { torque_ += torque; }

void Rigidbody::onWorldEnter() {
    if (joined_) return;
    joined_ = true;
    world().physics().add(*this);
}

void Rigidbody::onWorldLeave() {
    if (!joined_) return;
    joined_ = false;
    world().physics().remove(*this);
}

}  // namespace nextstop
