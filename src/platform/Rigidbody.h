#pragma once
// A body that physics moves: it falls, collides and is pushed by forces. Its shape is made of
// the solid colliders on its object and on descendants that carry no Rigidbody of their own.
// The fields are plain: physics reads them before every step, so `rb->isKinematic = true;`
// takes effect at the next step.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace nextstop {

enum class RigidbodyConstraints { None, FreezeRotation, FreezeAll };

// "none", "freezeRotation", "freezeAll" in files and on the console.
template <>
struct FieldCodec<RigidbodyConstraints> {
    static std::string kind() { return "constraints"; }
    static void read(RigidbodyConstraints& f, const Json& j, const RefResolver&);
    static Value inspect(const RigidbodyConstraints& f);
};
const char* constraintsName(RigidbodyConstraints c);

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.f;
    // Moved only by game code setting its position; pushes others, is never pushed.
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float drag = 0.f;           // per second: velocity loses about drag x velocity each second
    float angularDrag = 0.05f;

    Vector3 velocity() const { return velocity_; }
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second
    void setAngularVelocity(Vector3 w);

    // Forces act during the next physics step, then are used up.
    void AddForce(Vector3 force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint);
    void AddTorque(Vector3 torque);

    // The body can be moved by forces and collisions at all.
    bool isDynamic() const { return !isKinematic && constraints != RigidbodyConstraints::FreezeAll; }

    static void describe(Describe<Rigidbody>& d);

protected:
    void onWorldEnter() override;
    void onWorldLeave() override;

private:
    friend class PhysicsBody;  // moves velocities and forces in and out of Bullet

    bool joined_ = false;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool velocitySet_ = false;         // game code set a velocity since the last step
    bool angularVelocitySet_ = false;
    Vector3 force_;
    Vector3 torque_;
};

}  // namespace nextstop
