#include "platform/PhysicsQueryWorld.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/BoxGeometry.h"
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

// The nearest solid hit along a ray: boxes answered in closed form, other shapes and the
// cases a box cannot settle by Bullet's cast, as the world's own ray test would.
struct RayAlong : btBroadphaseRayCallback {
    RayAlong(const btVector3& from, const btVector3& to, btCollisionWorld::ClosestRayResultCallback& ray)
        : from(from), to(to), ray(ray) {
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (ray.m_closestHitFraction == btScalar(0)) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!ray.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            auto* box = static_cast<const btBoxShape*>(shape);
            RayBoxAnswer a = rayBox(from, to, o->getWorldTransform(), box->getHalfExtentsWithMargin(), box->getMargin());
            if (a.hit == Certainty::No) return true;
            if (a.hit == Certainty::Yes) {
                if (a.fraction < ray.m_closestHitFraction) {
                    btCollisionWorld::LocalRayResult hit(o, nullptr, a.normal, a.fraction);
                    ray.addSingleResult(hit, true);
                }
                return true;
            }
        }
        btCollisionWorld::rayTestSingle(fromPose, toPose, o, shape, o->getWorldTransform(), ray);
        return true;
    }

    btVector3 from, to;
    btTransform fromPose, toPose;
    btCollisionWorld::ClosestRayResultCallback& ray;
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
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get())) {
    // Left undeferred, every volume added or moved would be run against the whole tree for
    // pairs the null cache then throws away.
    static_cast<btDbvtBroadphase&>(*broadphase_).m_deferedcollide = true;
}

PhysicsQueryWorld::~PhysicsQueryWorld() {
    // Objects belong to their owners; only take them out.
    auto& objects = world_->getCollisionObjectArray();
    while (objects.size() > 0) world_->removeCollisionObject(objects[objects.size() - 1]);
}

namespace {
// Placements remembered for the volumes that ask again; past this many every asker starts over,
// which keeps the list short.
constexpr size_t kMostPlacements = 4096;
}  // namespace

void PhysicsQueryWorld::add(btCollisionObject& object, bool trigger) {
    world_->addCollisionObject(&object, trigger ? kTriggerGroup : kSolidGroup, kEveryGroup);
    ++joinedSinceBuilt_;
    volumes_[&object] = Volume{};
    placed(object);
}

void PhysicsQueryWorld::remove(btCollisionObject& object) {
    world_->removeCollisionObject(&object);
    for (Placement& p : placements_)
        if (p.object == &object) p.object = nullptr;
    volumes_.erase(&object);
    for (auto& [o, v] : volumes_) std::erase(v.touching, &object);
}

void PhysicsQueryWorld::moved(btCollisionObject& object) {
    world_->updateSingleAabb(&object);
    placed(object);
}

void PhysicsQueryWorld::placed(btCollisionObject& object) {
    if (placements_.size() >= kMostPlacements) {
        placements_.clear();
        for (auto& [o, v] : volumes_) v.asked = false;
    }
    const uint64_t stamp = nextStamp_++;
    Volume& v = volumes_[&object];
    v.stamp = stamp;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), v.low, v.high);
    placements_.push_back({stamp, &object, &v});
}

std::vector<btCollisionObject*> PhysicsQueryWorld::overlappingAfresh(btCollisionObject& object) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    Candidates near(&object);
    broadphase_->aabbTest(low, high, near);
    std::vector<btCollisionObject*> out;
    out.reserve(near.found.size());
    for (btCollisionObject* other : near.found)
        if (touching(object, *other)) out.push_back(other);
    return out;
}

namespace {
// The tree is rebuilt when at least this many volumes, and a quarter of them all, joined since
// it last was.
constexpr size_t kFewestJoinedToRebuild = 64;
}  // namespace

void PhysicsQueryWorld::rebuildIfGrown() {
    const size_t all = static_cast<size_t>(world_->getNumCollisionObjects());
    if (joinedSinceBuilt_ < kFewestJoinedToRebuild || joinedSinceBuilt_ * 4 < all) return;
    // Volumes joining one by one, a scene's thousands at once, leave a lopsided tree that
    // every ray and overlap walks deeper than it needs to; nothing else ever rebalances it.
    static_cast<btDbvtBroadphase&>(*broadphase_).optimize();
    joinedSinceBuilt_ = 0;
}

const std::vector<btCollisionObject*>& PhysicsQueryWorld::overlapping(btCollisionObject& object) {
    rebuildIfGrown();
    auto self = volumes_.find(&object);
    if (self == volumes_.end()) {
        unknownAnswer_ = overlappingAfresh(object);
        return unknownAnswer_;
    }
    Volume& v = self->second;
    if (!v.asked || v.stamp >= v.askedAt) {
        v.touching = overlappingAfresh(object);
    } else {
        // Most volumes never move: only what was placed since can have come or gone.
        auto since = std::lower_bound(placements_.begin(), placements_.end(), v.askedAt,
                                      [](const Placement& p, uint64_t stamp) { return p.stamp < stamp; });
        for (; since != placements_.end(); ++since) {
            btCollisionObject* other = since->object;
            // Gone, or placed again later.
            if (!other || other == &object || since->volume->stamp != since->stamp) continue;
            std::erase(v.touching, other);
            // Shapes that touch have bounds that meet.
            const Volume& them = *since->volume;
            if (TestAabbAgainstAabb2(v.low, v.high, them.low, them.high) && touching(object, *other))
                v.touching.push_back(other);
        }
    }
    v.asked = true;
    v.askedAt = nextStamp_;
    return v.touching;
}

bool PhysicsQueryWorld::touching(btCollisionObject& a, btCollisionObject& b) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    if (sa->getShapeType() == BOX_SHAPE_PROXYTYPE && sb->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        // Bullet's test below measures the boxes' cores against the sum of their margins.
        auto* ba = static_cast<const btBoxShape*>(sa);
        auto* bb = static_cast<const btBoxShape*>(sb);
        Certainty sure = boxesWithin(a.getWorldTransform(), ba->getHalfExtentsWithoutMargin(), b.getWorldTransform(),
                                     bb->getHalfExtentsWithoutMargin(), ba->getMargin() + bb->getMargin());
        if (sure != Certainty::Unsure) return sure == Certainty::Yes;
    }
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
    rebuildIfGrown();
    // An endless ray still needs an end point; no level is anywhere near this long.
    maxDistance = std::min(maxDistance, 1e6f);
    btVector3 from = toBullet(origin), to = toBullet(origin + dir * maxDistance);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    ray.m_collisionFilterGroup = kEveryGroup;
    ray.m_collisionFilterMask = kSolidGroup;
    // The default cast against boxes drifts by tenths of a unit on large ones (a long road),
    // enough to shake a bus resting on its wheel rays.
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    RayAlong along(from, to, ray);
    broadphase_->rayTest(from, to, along);
    if (!ray.hasHit()) return std::nullopt;
    RayHit hit;
    hit.object = const_cast<btCollisionObject*>(ray.m_collisionObject);
    hit.point = fromBullet(ray.m_hitPointWorld);
    hit.normal = fromBullet(ray.m_hitNormalWorld.normalized());
    hit.distance = ray.m_closestHitFraction * maxDistance;
    return hit;
}

}  // namespace nextstop
