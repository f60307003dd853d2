#include "platform/PhysicsQueryWorld.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/PhysicsBullet.h"

namespace nextstop {

namespace {
constexpr int kSolidGroup = 1 << 6;
constexpr int kTriggerGroup = 1 << 7;
constexpr int kEveryGroup = kSolidGroup | kTriggerGroup;

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    explicit OverlapCollector(const btCollisionObject* self) : self(self) {
        m_collisionFilterGroup = kEveryGroup;
        m_collisionFilterMask = kEveryGroup;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Closest-point queries also report near misses; only contact or depth counts.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        auto* o = const_cast<btCollisionObject*>(other);
        if (std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
        return 0;
    }
    const btCollisionObject* self;
    std::vector<btCollisionObject*> found;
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
    OverlapCollector collector(&object);
    world_->contactTest(&object, collector);
    return std::move(collector.found);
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
