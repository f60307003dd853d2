#pragma once
// One Rigidbody in the simulated world: its Bullet body, the compound of its solid colliders,
// and the pose it last left on its object, so that a move made by game code is recognised.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/PhysicsBullet.h"

namespace nextstop {

class Rigidbody;

class PhysicsBody {
public:
    // A solid collider of the body, placed in the body's frame.
    struct Part {
        std::shared_ptr<btCollisionShape> shape;
        PhysicsPose local;
        uint64_t collider = 0;  // its creation order
        // Float noise of re-deriving `local` from moving world poses is not a change.
        bool sameAs(const Part& other) const;
    };

    PhysicsBody(Rigidbody& rigidbody, btDiscreteDynamicsWorld& world);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // Before a step: takes in the parts, the Rigidbody's fields, a pose set by game code,
    // velocities it set and the forces it added.
    void beforeStep(std::vector<Part> parts, Vector3 gravity, float fixedDeltaTime);
    // After a step: a moving body puts its object where Bullet left it.
    void afterStep();
    // Brings a resting body back into the step: what held it up may have moved or gone.
    void wake();
    // Whether the body's bounds come within reach of the box from low to high.
    bool near(const btVector3& low, const btVector3& high) const;

    Rigidbody& rigidbody() const { return *rigidbody_; }
    const btRigidBody& bulletBody() const { return *body_; }
    // Whether game code put its object somewhere else since the last step.
    bool movedByCode() const { return added_ && !(objectPose() == pose_); }

    // The collider of the compound's child `index` as Bullet numbers it; 0 when unknown.
    uint64_t colliderOf(int index) const;
    // How fast the body's material at `point` moved as the last step began.
    Vector3 velocityBeforeStep(Vector3 point) const;

private:
    bool partsChanged(const std::vector<Part>& parts) const;
    void rebuildShape(std::vector<Part> parts);
    void applyMass();
    PhysicsPose objectPose() const;
    void setKinematic(bool kinematic);

    Rigidbody* rigidbody_;
    btDiscreteDynamicsWorld& world_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Part> parts_;
    bool added_ = false;
    bool kinematic_ = false;
    float mass_ = -1;
    PhysicsPose pose_;  // the object's pose as physics last saw or left it
    // What the step's gravity and freezing were made from, so a change wakes a resting body.
    Vector3 gravity_;
    int constraints_ = -1;
    // Its motion going into the step, for how hard a contact made in the step was.
    Vector3 stepVelocity_, stepSpin_, stepCentre_;
};

}  // namespace nextstop
