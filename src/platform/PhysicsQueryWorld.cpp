#include "platform/PhysicsQueryWorld.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/PhysicsBullet.h"

namespace nextstop {

namespace {
constexpr int kSolidGroup = 1 << 6;
constexpr int kTriggerGroup = 1 << 7;
constexpr int kEveryGroup = kSolidGroup | kTriggerGroup;

// Everything whose bounds meet the box, the asker itself aside.
struct Candidates : btBroadphaseAabbCallback {
    explicit Candidates(const btCollisionObject* self) : self(self) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o != self) found.push_back(o);
        return true;
    }
    const btCollisionObject* self;
    std::vector<btCollisionObject*> found;
};

// Bullet's general contact query, for shapes the quick test below cannot take.
struct AnyContact : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Closest-point queries also report near misses; only contact or depth counts.
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
    bool touching = false;
};
}  // namespace

PhysicsQueryWorld::PhysicsQueryWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      // Nothing here is ever simulated, so the broadphase keeps no pairs: it only answers
      // "what is near this box".
      pairs_(std::make_unique<btNullPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairs_.get())),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get())) {}

PhysicsQueryWorld::~PhysicsQueryWorld() {
    // Objects belong to their owners; only take them out.
    auto& objects = world_->getCollisionObjectArray();
    while (objects.size() > 0) world_->removeCollisionObject(objects[objects.size() - 1]);
}

void PhysicsQueryWorld::add(btCollisionObject& object, bool trigger) {
    world_->addCollisionObject(&object, trigger ? kTriggerGroup : kSolidGroup, kEveryGroup);
}

void PhysicsQueryWorld::remove(btCollisionObject& object) { world_->removeCollisionObject(&object); }

void PhysicsQueryWorld::moved(btCollisionObject& object) { world_->updateSingleAabb(&object); }

std::vector<btCollisionObject*> PhysicsQueryWorld::overlapping(btCollisionObject& object) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    Candidates near(&object);
    broadphase_->aabbTest(low, high, near);
    std::vector<btCollisionObject*> out;
    for (btCollisionObject* other : near.found)
        if (touching(object, *other)) out.push_back(other);
    return out;
}

bool PhysicsQueryWorld::touching(btCollisionObject& a, btCollisionObject& b) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    if (sa->isConvex() && sb->isConvex()) {
        // A yes-or-no question needs no penetration depth: GJK on the shapes' cores, then
        // their margins, answers it without the costly depth search.
        auto* ca = static_cast<const btConvexShape*>(sa);
        auto* cb = static_cast<const btConvexShape*>(sb);
        const btTransform& ta = a.getWorldTransform();
        const btTransform& tb = b.getWorldTransform();
        btVector3 guess = tb.getOrigin() - ta.getOrigin();
        if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
        btGjkEpaSolver2::sResults result;
        if (btGjkEpaSolver2::Distance(ca, ta, cb, tb, guess, result))
            return result.distance <= ca->getMargin() + cb->getMargin();
        if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    }
    AnyContact contact;
    world_->contactPairTest(&a, &b, contact);
    return contact.touching;
}

std::optional<PhysicsQueryWorld::RayHit> PhysicsQueryWorld::raycast(Vector3 origin, Vector3 direction,
                                                                    float maxDistance) {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0)) return std::nullopt;
    // An endless ray still needs an end point; no level is anywhere near this long.
    maxDistance = std::min(maxDistance, 1e6f);
    btVector3 from = toBullet(origin), to = toBullet(origin + dir * maxDistance);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    ray.m_collisionFilterGroup = kEveryGroup;
    ray.m_collisionFilterMask = kSolidGroup;
    // The default cast against boxes drifts by tenths of a unit on large ones (a long road),
    // enough to shake a bus resting on its wheel rays.
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    RayHit hit;
    hit.object = const_cast<btCollisionObject*>(ray.m_collisionObject);
    hit.point = fromBullet(ray.m_hitPointWorld);
    hit.normal = fromBullet(ray.m_hitNormalWorld.normalized());
    hit.distance = ray.m_closestHitFraction * maxDistance;
    return hit;
}

}  // namespace nextstop
