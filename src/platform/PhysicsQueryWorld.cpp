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

namespace {
// A tree is rebuilt when at least this many volumes, and a quarter of them all, joined since
// it last was.
constexpr size_t kFewestJoinedToRebuild = 64;
// Bullet builds a tree top down until this few volumes are left in a branch, then bottom up,
// which takes time growing with the cube of the number: its own 128 took milliseconds a level.
constexpr int kBuildBottomUpBelow = 8;
}  // namespace

PhysicsQueryWorld::Tree::Tree(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config)
    // Nothing here is ever simulated, so the broadphase keeps no pairs: it only answers
    // "what is near this box".
    : pairs(std::make_unique<btNullPairCache>()),
      broadphase(std::make_unique<btDbvtBroadphase>(pairs.get())),
      world(std::make_unique<btCollisionWorld>(&dispatcher, broadphase.get(), &config)) {
    // Left undeferred, every volume added or moved would be run against the whole tree for
    // pairs the null cache then throws away.
    static_cast<btDbvtBroadphase&>(*broadphase).m_deferedcollide = true;
}

PhysicsQueryWorld::Tree::~Tree() {
    // Objects belong to their owners; only take them out.
    auto& objects = world->getCollisionObjectArray();
    while (objects.size() > 0) world->removeCollisionObject(objects[objects.size() - 1]);
}

void PhysicsQueryWorld::Tree::rebuildIfGrown() {
    const size_t all = static_cast<size_t>(world->getNumCollisionObjects());
    if (joinedSinceBuilt < kFewestJoinedToRebuild || joinedSinceBuilt * 4 < all) return;
    // Volumes joining one by one, a scene's thousands at once, leave a lopsided tree that
    // every ray and overlap walks deeper than it needs to; nothing else ever rebalances it.
    auto& dbvt = static_cast<btDbvtBroadphase&>(*broadphase);
    for (btDbvt& set : dbvt.m_sets) set.optimizeTopDown(kBuildBottomUpBelow);
    joinedSinceBuilt = 0;
}

namespace {
// Nothing here keeps contacts from step to step, so the pools Bullet fills ahead for them (some
// megabytes, written through as the world is made) are kept small.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 16;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
    return info;
}
}  // namespace

PhysicsQueryWorld::PhysicsQueryWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(smallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      solids_(std::make_unique<Tree>(*dispatcher_, *config_)),
      triggers_(std::make_unique<Tree>(*dispatcher_, *config_)) {}

PhysicsQueryWorld::~PhysicsQueryWorld() = default;

void PhysicsQueryWorld::add(btCollisionObject& object, bool trigger, Kin kin) {
    Tree& tree = treeOf(trigger);
    tree.world->addCollisionObject(&object, trigger ? kTriggerGroup : kSolidGroup, kEveryGroup);
    ++tree.joinedSinceBuilt;
    Volume& v = volumes_[&object];
    v = Volume{};
    v.trigger = trigger;
    v.kin = kin;
    if (!trigger) rays_.placed(object);
    place(object, v);
}

void PhysicsQueryWorld::moveToBody(btCollisionObject& object, uint64_t body) {
    auto it = volumes_.find(&object);
    if (it == volumes_.end() || it->second.kin.body == body) return;
    it->second.kin.body = body;
    place(object, it->second);
}

void PhysicsQueryWorld::remove(btCollisionObject& object) {
    auto it = volumes_.find(&object);
    if (it == volumes_.end()) return;
    treeOf(it->second.trigger).world->removeCollisionObject(&object);
    if (!it->second.trigger) rays_.removed(object);
    dropContacts(object, it->second);
    for (btCollisionObject* mover : movers_)
        if (auto m = volumes_.find(mover); m != volumes_.end())
            std::erase_if(m->second.near, [&](const Near& n) { return n.object == &object; });
    volumes_.erase(it);
}

void PhysicsQueryWorld::moved(btCollisionObject& object) {
    auto it = volumes_.find(&object);
    if (it == volumes_.end()) return;
    treeOf(it->second.trigger).world->updateSingleAabb(&object);
    if (!it->second.trigger) rays_.placed(object);
    place(object, it->second);
}

void PhysicsQueryWorld::place(btCollisionObject& object, Volume& v) {
    if (v.placed) return;
    v.placed = true;
    placed_.push_back(&object);
}

void PhysicsQueryWorld::dropContacts(btCollisionObject& object, Volume& v) {
    for (btCollisionObject* other : v.contacts) std::erase(volumes_.at(other).contacts, &object);
    v.contacts.clear();
}

namespace {
// How far round a moving volume its neighbourhood reaches: a walker crosses it in tens of
// steps, a bus at speed in a few.
constexpr btScalar kNeighbourhood = 1;
// Past this many volumes placed in one round (a scene coming in), each asks the trees.
constexpr size_t kMostToTrack = 64;

bool meet(const btVector3& lowA, const btVector3& highA, const btVector3& lowB, const btVector3& highB) {
    return TestAabbAgainstAabb2(lowA, highA, lowB, highB);
}

bool within(const btVector3& low, const btVector3& high, const btVector3& outerLow, const btVector3& outerHigh) {
    return low.x() >= outerLow.x() && low.y() >= outerLow.y() && low.z() >= outerLow.z() &&
           high.x() <= outerHigh.x() && high.y() <= outerHigh.y() && high.z() <= outerHigh.z();
}
}  // namespace

const std::vector<btCollisionObject*>& PhysicsQueryWorld::updateContacts() {
    solids_->rebuildIfGrown();
    triggers_->rebuildIfGrown();
    ++round_;
    looked_.clear();
    for (btCollisionObject* object : placed_) {
        auto it = volumes_.find(object);
        // Gone since, or a repeat of an address that left and came back.
        if (it == volumes_.end() || !it->second.placed) continue;
        Volume& v = it->second;
        v.placed = false;
        v.round = round_;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), v.low, v.high);
        looked_.push_back({object, &v});
    }
    placed_.clear();
    keepNeighbourhoods();
    updated_.clear();
    for (const Near& p : looked_) {
        dropContacts(*p.object, *p.volume);
        findContacts(*p.object, *p.volume);
        updated_.push_back(p.object);
    }
    return updated_;
}

// A mover that stood still this round lets its neighbourhood go: the next move asks the trees.
// One that moved takes in every volume placed this round into its box, which may stand
// still from now on.
void PhysicsQueryWorld::keepNeighbourhoods() {
    size_t kept = 0;
    for (btCollisionObject* object : movers_) {
        auto it = volumes_.find(object);
        if (it == volumes_.end() || !it->second.hasNear) continue;
        Volume& m = it->second;
        if (m.round != round_) {
            m.hasNear = false;
            m.near.clear();
            continue;
        }
        for (const Near& p : looked_) {
            if (p.object == object || !(m.trigger || p.volume->trigger)) continue;
            if (!meet(p.volume->low, p.volume->high, m.nearLow, m.nearHigh)) continue;
            if (std::none_of(m.near.begin(), m.near.end(), [&](const Near& n) { return n.object == p.object; }))
                m.near.push_back(p);
        }
        movers_[kept++] = object;
    }
    movers_.resize(kept);
}

void PhysicsQueryWorld::askTrees(btCollisionObject& object, Volume& v) {
    const btVector3 reach(kNeighbourhood, kNeighbourhood, kNeighbourhood);
    v.nearLow = v.low - reach;
    v.nearHigh = v.high + reach;
    Candidates near(&object);
    near.found.swap(found_);
    near.found.clear();
    triggers_->broadphase->aabbTest(v.nearLow, v.nearHigh, near);
    if (v.trigger) solids_->broadphase->aabbTest(v.nearLow, v.nearHigh, near);
    v.near.clear();
    for (btCollisionObject* other : near.found) v.near.push_back({other, &volumes_.at(other)});
    found_.swap(near.found);
    if (!v.hasNear) {
        v.hasNear = true;
        movers_.push_back(&object);
    }
}

// What it may touch: of the volumes placed this round, those whose bounds meet its own; of
// the rest, which stood still, those of its neighbourhood whose bounds meet its own. A round
// of a whole scene's volumes asks the trees instead, each volume once.
void PhysicsQueryWorld::findContacts(btCollisionObject& object, Volume& v) {
    candidates_.clear();
    if (looked_.size() > kMostToTrack) {
        if (v.hasNear && !within(v.low, v.high, v.nearLow, v.nearHigh)) {
            v.hasNear = false;
            v.near.clear();
        }
        Candidates near(&object);
        near.found.swap(found_);
        near.found.clear();
        triggers_->broadphase->aabbTest(v.low, v.high, near);
        if (v.trigger) solids_->broadphase->aabbTest(v.low, v.high, near);
        for (btCollisionObject* other : near.found) candidates_.push_back({other, &volumes_.at(other)});
        found_.swap(near.found);
    } else {
        for (const Near& p : looked_)
            if (p.object != &object && (v.trigger || p.volume->trigger) &&
                meet(v.low, v.high, p.volume->low, p.volume->high))
                candidates_.push_back(p);
        if (!v.hasNear || !within(v.low, v.high, v.nearLow, v.nearHigh)) askTrees(object, v);
        for (const Near& n : v.near)
            if (n.volume->round != round_ && meet(v.low, v.high, n.volume->low, n.volume->high))
                candidates_.push_back(n);
    }
    for (const Near& c : candidates_) {
        btCollisionObject& other = *c.object;
        Volume& them = *c.volume;
        if (them.kin.owner == v.kin.owner || (v.kin.body != 0 && them.kin.body == v.kin.body)) continue;
        bool touch;
        if (!them.trigger)
            touch = touching(object, other);
        else if (!v.trigger)
            touch = touching(other, object);
        else
            touch = touching(object, other) || touching(other, object);
        if (!touch) continue;
        v.contacts.push_back(&other);
        them.contacts.push_back(&object);
    }
}

const std::vector<btCollisionObject*>& PhysicsQueryWorld::contactsOf(const btCollisionObject& object) const {
    auto it = volumes_.find(&object);
    return it == volumes_.end() ? none_ : it->second.contacts;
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
    solids_->world->contactPairTest(&a, &b, contact);
    return contact.touching;
}

std::optional<PhysicsQueryWorld::RayHit> PhysicsQueryWorld::raycast(Vector3 origin, Vector3 direction,
                                                                    float maxDistance) {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0)) return std::nullopt;
    solids_->rebuildIfGrown();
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
    if (!rays_.cast(from, to, along, *solids_->broadphase)) solids_->broadphase->rayTest(from, to, along);
    if (!ray.hasHit()) return std::nullopt;
    RayHit hit;
    hit.object = const_cast<btCollisionObject*>(ray.m_collisionObject);
    hit.point = fromBullet(ray.m_hitPointWorld);
    hit.normal = fromBullet(ray.m_hitNormalWorld.normalized());
    hit.distance = ray.m_closestHitFraction * maxDistance;
    return hit;
}

}  // namespace nextstop
