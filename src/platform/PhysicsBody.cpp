#include "platform/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Rigidbody.h"

namespace nextstop {

namespace {
constexpr float kLeastMass = 1e-3f;

// Drag as "loses about drag x velocity per second" to Bullet's damping, which keeps
// (1 - damping)^dt of the velocity over a step of dt seconds.
float damping(float drag, float dt) {
    if (!(drag > 0) || !(dt > 0)) return 0;
    return Mathf::Clamp01(1.f - std::pow(1.f + drag * dt, -1.f / dt));
}
}  // namespace

bool PhysicsBody::Part::sameAs(const Part& o) const {
    return shape == o.shape && Vector3::Distance(local.position, o.local.position) < 1e-4f &&
           std::fabs(Quaternion::Dot(local.rotation, o.local.rotation)) > 1.f - 1e-6f;
}

PhysicsBody::PhysicsBody(Rigidbody& rigidbody, btDiscreteDynamicsWorld& world)
    : rigidbody_(&rigidbody), world_(world), compound_(std::make_unique<btCompoundShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    // Gravity is set per body from useGravity, never overwritten by the world.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // A body at rest drops out of the step until something acts on it: a fallen rock would
    // otherwise be pushed against its slope every step of the level. Game code acting on it
    // wakes it here, other bodies through Bullet's islands, and static geometry that moves or
    // goes through Physics.
    body_->setUserPointer(this);
}

PhysicsBody::~PhysicsBody() {
    if (added_) world_.removeRigidBody(body_.get());
}

PhysicsPose PhysicsBody::objectPose() const {
    const GameObject& o = rigidbody_->gameObject();
    return {o.position(), o.rotation()};
}

bool PhysicsBody::partsChanged(const std::vector<Part>& parts) const {
    if (parts.size() != parts_.size()) return true;
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].sameAs(parts_[i])) return true;
    return false;
}

void PhysicsBody::rebuildShape(std::vector<Part> parts) {
    // A fresh compound: Bullet caches collision work per shape, and the old one is stale.
    auto compound = std::make_unique<btCompoundShape>();
    for (auto& p : parts) compound->addChildShape(toBullet(p.local), p.shape.get());
    body_->setCollisionShape(compound.get());
    compound_ = std::move(compound);
    parts_ = std::move(parts);  // keeps the child shapes alive as long as the compound
}

void PhysicsBody::applyMass() {
    if (kinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (parts_.empty())
            inertia.setValue(mass_ / 6.f, mass_ / 6.f, mass_ / 6.f);  // as a unit cube
        else
            compound_->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
    }
    body_->updateInertiaTensor();
}

void PhysicsBody::beforeStep(std::vector<Part> parts, Vector3 gravity, float dt) {
    Rigidbody& rb = *rigidbody_;
    const bool kinematic = rb.isKinematic;
    const bool shapeChanged = partsChanged(parts);
    const bool modeChanged = kinematic != kinematic_;
    float mass = std::max(rb.mass, kLeastMass);

    // Bullet files a body under static or moving when it is added, so a change of kind or
    // shape takes it out and puts it back.
    if (added_ && (shapeChanged || modeChanged)) {
        world_.removeRigidBody(body_.get());
        added_ = false;
    }
    if (shapeChanged) rebuildShape(std::move(parts));
    if (modeChanged) {
        setKinematic(kinematic);
        rb.velocity_ = rb.angularVelocity_ = Vector3::zero();
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (shapeChanged || modeChanged || mass != mass_) {
        mass_ = mass;
        applyMass();
    }

    const Vector3 bodyGravity = rb.useGravity && !kinematic ? gravity : Vector3::zero();
    const bool pushed = rb.velocitySet_ || rb.angularVelocitySet_ || !(rb.force_ == Vector3::zero()) ||
                        !(rb.torque_ == Vector3::zero());
    if (shapeChanged || modeChanged || pushed || !(bodyGravity == gravity_) ||
        static_cast<int>(rb.constraints) != constraints_)
        wake();
    gravity_ = bodyGravity;
    constraints_ = static_cast<int>(rb.constraints);

    const bool freezeAll = rb.constraints == RigidbodyConstraints::FreezeAll;
    const bool freezeTurn = freezeAll || rb.constraints == RigidbodyConstraints::FreezeRotation;
    body_->setLinearFactor(freezeAll ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
    body_->setAngularFactor(freezeTurn ? 0.f : 1.f);
    body_->setGravity(toBullet(bodyGravity));
    body_->setDamping(damping(rb.drag, dt), damping(rb.angularDrag, dt));

    PhysicsPose now = objectPose();
    bool moved = !added_ || !(now == pose_);
    if (moved) {
        wake();
        btTransform t = toBullet(now);
        body_->setWorldTransform(t);
        // A kinematic body keeps its last pose here, so Bullet sees how fast it was moved.
        if (!kinematic || !added_) body_->setInterpolationWorldTransform(t);
        pose_ = now;
    }
    if (!added_) {
        world_.addRigidBody(body_.get());
        added_ = true;
    } else if (moved) {
        world_.updateSingleAabb(body_.get());
    }

    if (kinematic || freezeAll) {
        if (!kinematic) {
            body_->setLinearVelocity(btVector3(0, 0, 0));
            body_->setAngularVelocity(btVector3(0, 0, 0));
            rb.velocity_ = rb.angularVelocity_ = Vector3::zero();
        }
    } else {
        if (rb.velocitySet_) body_->setLinearVelocity(toBullet(rb.velocity_));
        if (rb.angularVelocitySet_) body_->setAngularVelocity(toBullet(rb.angularVelocity_));
        if (freezeTurn) body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->applyCentralForce(toBullet(rb.force_));
        body_->applyTorque(toBullet(rb.torque_));
    }
    rb.velocitySet_ = rb.angularVelocitySet_ = false;
    rb.force_ = rb.torque_ = Vector3::zero();
    stepVelocity_ = fromBullet(body_->getLinearVelocity());
    stepSpin_ = fromBullet(body_->getAngularVelocity());
    stepCentre_ = fromBullet(body_->getCenterOfMassPosition());
}

uint64_t PhysicsBody::colliderOf(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < parts_.size()) return parts_[index].collider;
    return parts_.size() == 1 ? parts_.front().collider : 0;
}

Vector3 PhysicsBody::velocityBeforeStep(Vector3 point) const {
    return stepVelocity_ + Vector3::Cross(stepSpin_, point - stepCentre_);
}

void PhysicsBody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    int flags = body_->getCollisionFlags();
    body_->setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                       : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet only carries an awake kinematic body's motion into the step.
    body_->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body_->setDeactivationTime(0);
}

void PhysicsBody::wake() { body_->activate(true); }

bool PhysicsBody::near(const btVector3& low, const btVector3& high) const {
    if (!added_) return false;
    constexpr btScalar kReach = 0.5f;  // a body resting on a face touches it within its margin
    const btBroadphaseProxy* p = body_->getBroadphaseHandle();
    return p && p->m_aabbMin.x() <= high.x() + kReach && p->m_aabbMax.x() >= low.x() - kReach &&
           p->m_aabbMin.y() <= high.y() + kReach && p->m_aabbMax.y() >= low.y() - kReach &&
           p->m_aabbMin.z() <= high.z() + kReach && p->m_aabbMax.z() >= low.z() - kReach;
}

void PhysicsBody::afterStep() {
    Rigidbody& rb = *rigidbody_;
    if (!added_ || kinematic_ || rb.constraints == RigidbodyConstraints::FreezeAll) return;
    if (!body_->isActive()) {  // at rest: its object stands where it was left
        rb.velocity_ = rb.angularVelocity_ = Vector3::zero();
        return;
    }
    GameObject& o = rb.gameObject();
    btTransform t = body_->getWorldTransform();
    o.setPosition(fromBullet(t.getOrigin()));
    if (rb.constraints == RigidbodyConstraints::FreezeRotation) {
        // Bullet renormalises the orientation every step; the object's own stays exact.
        t.setRotation(toBullet(pose_.rotation));
        body_->setWorldTransform(t);
    } else {
        o.setRotation(fromBullet(t.getRotation()));
    }
    pose_ = objectPose();
    rb.velocity_ = fromBullet(body_->getLinearVelocity());
    rb.angularVelocity_ = fromBullet(body_->getAngularVelocity());
}

}  // namespace nextstop
