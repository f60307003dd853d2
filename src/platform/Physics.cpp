#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/PhysicsBody.h"
#include "platform/PhysicsBullet.h"
#include "platform/PhysicsContacts.h"
#include "platform/PhysicsQueryWorld.h"
#include "platform/PhysicsTriggerPairs.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {
// Beyond this many steps in one call the rest of the time is dropped, so one long stall
// cannot make every later frame slower still.
constexpr int kMostStepsPerCall = 100;
// A frame of exactly one fixed step must not lose it to float rounding.
constexpr double kStepTolerance = 1e-6;
// A static solid collider that stood unchanged this long leaves the per-step list. A scene's
// thousands all join at once and are each looked at every step until then.
constexpr float kSettleSeconds = 0.5f;
// Every settled collider is looked at again once in each round this long, so a field written
// to one is seen within two rounds.
constexpr float kRecheckRoundSeconds = 0.25f;

int stepsIn(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / std::max(Time::fixedDeltaTime, 1e-6f))));
}

// One collider known to physics.
struct ColliderRecord {
    Collider* collider = nullptr;
    uint64_t order = 0;   // the collider's creation order: names it in trigger pairs
    uint64_t serial = 0;  // new each time the collider joins, so a stale event is recognised
    ColliderShape shape;  // as last built, centre left out
    ColliderFields fields;  // the collider's fields it was built from
    std::shared_ptr<btCollisionShape> bullet;
    btCollisionObject query;  // its own volume in the query world
    bool queryTrigger = false;
    PhysicsPose queryPose;
    // What queryPose was worked out from: an object that stands still needs no new one.
    uint64_t poseVersion = 0;
    Vector3 poseCenter;
    Vector3 scale;  // the object's lossy scale at poseVersion
    uint64_t clockSeen = 0;  // GameObject::transformClock() when poseVersion was last checked
    uint64_t body = 0;  // the nearest Rigidbody at or above, by creation order; 0 for none
    // The bodies at or above, nearest first, as of this transform version and body count.
    std::vector<PhysicsBody*> above;
    uint64_t aboveVersion = 0;
    uint64_t aboveBodies = 0;
    std::unique_ptr<btCollisionObject> fixed;  // static geometry in the simulated world
    PhysicsPose fixedPose;
    // Settled: out of the per-step list, waiting for the journal or the round to wake it.
    bool settled = false;
    size_t settledSlot = 0;
    int quietSteps = 0;  // steps in a row it stood unchanged as static geometry
};

PhysicsPose colliderPose(const Collider& c, Vector3 center) {
    const GameObject& o = c.gameObject();
    Quaternion r = o.rotation();
    return {o.position() + r * center, r};
}

ColliderShape withoutCenter(ColliderShape s) {
    s.center = Vector3::zero();
    return s;
}

int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

// A settled collider as the round over them finds it: with what its fields made when it
// settled, so a check needs nothing but the collider. An empty slot has no record.
struct SettledCollider {
    const Collider* collider = nullptr;
    ColliderRecord* record = nullptr;
    ColliderFields fields;
    bool trigger = false;
};

// Bullet fills pools for 4,096 touching pairs ahead, written through as the world is made: a
// few milliseconds at every start for the few dozen a bus makes. Past them it allocates.
btDefaultCollisionConstructionInfo pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// A trigger change with the serials its colliders had when it was found.
struct PendingEvent {
    TriggerChange change;
    uint64_t triggerSerial;
    uint64_t otherSerial;
};

// A pair that began touching, with the serials its colliders had then.
struct PendingCollision {
    ContactPoint touch;
    uint64_t firstSerial;
    uint64_t secondSerial;
};
}  // namespace

struct Physics::Impl {
    explicit Impl(World& w)
        : world(w),
          config(std::make_unique<btDefaultCollisionConfiguration>(pools())),
          dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
          broadphase(std::make_unique<btDbvtBroadphase>()),
          solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
          dynamics(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                             config.get())) {
        dynamics->setGravity(toBullet(gravity));
        // Only moving things need their bounds redone each step; static ones are redone
        // when game code moves them.
        dynamics->setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        // Records and bodies take their Bullet objects out of the worlds, so they go first.
        for (auto& [order, r] : colliders) unlink(*r);
        colliders.clear();
        bodies.clear();
    }

    // --- records ---------------------------------------------------------------------------

    void link(Collider& c) {
        auto r = std::make_unique<ColliderRecord>();
        r->collider = &c;
        r->order = c.creationOrder();
        r->serial = nextSerial++;
        r->query.setUserPointer(r.get());
        r->scale = c.gameObject().lossyScale();
        r->fields = c.shapeFields();
        ColliderShape s = c.shapeAtScale(r->scale);
        r->shape = withoutCenter(s);
        r->bullet = makeBulletShape(s);
        r->query.setCollisionShape(r->bullet.get());
        r->queryPose = colliderPose(c, s.center);
        r->poseVersion = c.gameObject().transformVersion();
        r->poseCenter = s.center;
        r->query.setWorldTransform(toBullet(r->queryPose));
        r->queryTrigger = c.isTrigger;
        query.add(r->query, r->queryTrigger, kinOf(*r));
        joinAwake(*r);
        colliders[r->order] = std::move(r);
    }

    void unlink(ColliderRecord& r) {
        dropFixed(r);
        query.remove(r.query);
        if (r.settled) {
            unsettle(r);
            return;
        }
        auto at = std::lower_bound(awake.begin(), awake.end(), &r, byOrder);
        if (at != awake.end() && *at == &r) awake.erase(at);
    }

    // --- settled colliders -----------------------------------------------------------------

    static bool byOrder(const ColliderRecord* a, const ColliderRecord* b) { return a->order < b->order; }

    void joinAwake(ColliderRecord& r) {
        r.quietSteps = 0;
        awake.insert(std::upper_bound(awake.begin(), awake.end(), &r, byOrder), &r);
    }

    void settle(ColliderRecord& r) {
        r.settled = true;
        r.settledSlot = settled.size();
        settled.push_back({r.collider, &r, r.fields, r.queryTrigger});
        settledOn[&r.collider->gameObject()].push_back(&r);
    }

    // Its slot stays empty until the round comes to an end, so the round's place holds.
    void unsettle(ColliderRecord& r) {
        r.settled = false;
        settled[r.settledSlot] = {};
        auto on = settledOn.find(&r.collider->gameObject());
        std::erase(on->second, &r);
        if (on->second.empty()) settledOn.erase(on);
    }

    void wake(ColliderRecord& r) {
        if (!r.settled) return;
        unsettle(r);
        joinAwake(r);
    }

    // Nothing under a body ever settles, so a moving bus and all it carries is not walked.
    void wakeUnder(const GameObject& o) {
        if (bodyOn.contains(&o)) return;
        if (auto on = settledOn.find(&o); on != settledOn.end()) {
            const std::vector<ColliderRecord*> here = on->second;  // waking empties it
            for (ColliderRecord* r : here) wake(*r);
        }
        for (const GameObject* child : o.children()) wakeUnder(*child);
    }

    // A settled collider whose object or an ancestor moved comes back before anything looks.
    void wakeMoved() {
        world.transformJournal().drain(moved);
        if (settledOn.empty()) return;
        for (const GameObject* o : moved) wakeUnder(*o);
    }

    // Fields written straight to a settled collider are found by a round over them all, a
    // share of it each step. Each check reads the collider itself and nothing else.
    void recheckSettled() {
        if (recheckAt >= settled.size()) {
            std::erase_if(settled, [](const SettledCollider& e) { return e.record == nullptr; });
            for (size_t i = 0; i < settled.size(); ++i) settled[i].record->settledSlot = i;
            recheckAt = 0;
        }
        const size_t round = static_cast<size_t>(stepsIn(kRecheckRoundSeconds));
        const size_t share = (settled.size() + round - 1) / round;
        for (size_t k = 0; k < share && recheckAt < settled.size(); ++k) {
            const SettledCollider& e = settled[recheckAt++];
            if (e.record && (e.collider->isTrigger != e.trigger || !(e.collider->shapeFields() == e.fields)))
                wake(*e.record);
        }
    }

    ColliderRecord* record(const Collider& c) {
        auto it = colliders.find(c.creationOrder());
        return it == colliders.end() ? nullptr : it->second.get();
    }

    // A new size (scale or fields changed) needs a new Bullet shape everywhere it is used;
    // bodies notice the new shape when they gather their parts.
    bool refreshShape(ColliderRecord& r, const ColliderShape& s) {
        if (withoutCenter(s) == r.shape) return false;
        r.shape = withoutCenter(s);
        r.bullet = makeBulletShape(s);
        r.query.setCollisionShape(r.bullet.get());
        query.moved(r.query);
        if (r.fixed) {
            leaveFixed(*r.fixed);
            r.fixed->setCollisionShape(r.bullet.get());
            joinFixed(*r.fixed);
        }
        return true;
    }

    // Brings the collider's query volume to its object's pose (left in queryPose), shape and
    // trigger flag; true when any of them may have changed. The shape is only worked out again
    // when the object moved (its scale may have changed) or a field was written.
    bool refreshQuery(ColliderRecord& r) {
        Collider& c = *r.collider;
        const uint64_t clock = GameObject::transformClock();
        const uint64_t version = clock == r.clockSeen ? r.poseVersion : c.gameObject().transformVersion();
        r.clockSeen = clock;
        const bool moved = version != r.poseVersion;
        if (moved) r.scale = c.gameObject().lossyScale();
        bool changed = false;
        Vector3 center = r.poseCenter;
        if (const ColliderFields fields = c.shapeFields(); moved || !(fields == r.fields)) {
            r.fields = fields;
            const ColliderShape s = c.shapeAtScale(r.scale);
            changed = refreshShape(r, s);
            center = s.center;
        }
        if (c.isTrigger != r.queryTrigger) {
            query.remove(r.query);
            r.queryTrigger = c.isTrigger;
            query.add(r.query, r.queryTrigger, kinOf(r));
            changed = true;
        }
        if (!moved && center == r.poseCenter) return changed;
        r.poseVersion = version;
        r.poseCenter = center;
        PhysicsPose pose = colliderPose(c, center);
        if (!(pose == r.queryPose)) {
            r.queryPose = pose;
            r.query.setWorldTransform(toBullet(pose));
            query.moved(r.query);
        }
        return true;
    }

    // Rays never hit triggers, so a collider that stays one can wait for the next step.
    void refreshSolidQueries() {
        wakeMoved();
        for (ColliderRecord* r : awake)
            if (!(r->queryTrigger && r->collider->isTrigger)) refreshQuery(*r);
    }

    // True when the static geometry was placed anew or moved.
    bool placeFixed(ColliderRecord& r, const PhysicsPose& pose) {
        if (!r.fixed) {
            r.fixed = std::make_unique<btCollisionObject>();
            r.fixed->setCollisionShape(r.bullet.get());
            r.fixed->setCollisionFlags(r.fixed->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            r.fixed->setActivationState(ISLAND_SLEEPING);  // skipped by the per-step bounds update
            r.fixed->setUserPointer(&r);
            r.fixedPose = pose;
            r.fixed->setWorldTransform(toBullet(pose));
            joinFixed(*r.fixed);
            return true;
        }
        if (pose == r.fixedPose) return false;
        r.fixedPose = pose;
        wakeNear(*r.fixed);
        r.fixed->setWorldTransform(toBullet(pose));
        dynamics->updateSingleAabb(r.fixed.get());
        wakeNear(*r.fixed);
        return true;
    }

    // A body resting on or against static geometry or another body that moved or went must
    // fall or be pushed: Bullet itself only wakes it for a body that moves into it.
    void wakeNear(const btCollisionObject& o) {
        const btBroadphaseProxy* p = o.getBroadphaseHandle();
        if (!p) return;
        for (auto& [order, b] : bodies)
            if (b->near(p->m_aabbMin, p->m_aabbMax)) b->wake();
    }

    void dropFixed(ColliderRecord& r) {
        if (!r.fixed) return;
        leaveFixed(*r.fixed);
        r.fixed.reset();
    }

    // Static geometry joins the simulated world's broadphase only, not its list of objects:
    // Bullet walks that list every step (bounds, islands, kinematic state), and none of it is
    // for geometry that never moves by itself. Bodies still meet it through the broadphase.
    void joinFixed(btCollisionObject& o) {
        ++fixedJoined;
        btVector3 low, high;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), low, high);
        o.setBroadphaseHandle(broadphase->createProxy(low, high, o.getCollisionShape()->getShapeType(), &o,
                                                      btBroadphaseProxy::StaticFilter,
                                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter,
                                                      dispatcher.get()));
        wakeNear(o);
    }

    void leaveFixed(btCollisionObject& o) {
        wakeNear(o);
        btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
        broadphase->destroyProxy(proxy, dispatcher.get());
        o.setBroadphaseHandle(nullptr);
    }

    // Where a collider sits among the bodies: the nearest one at or above it (whose shape
    // a solid collider is part of), and whether any body above it is moved by the step.
    struct Placement {
        PhysicsBody* nearest = nullptr;
        bool moving = false;
    };
    // Only a new parent somewhere above or a body come or gone changes which bodies are above.
    Placement placementOf(ColliderRecord& r) {
        if (r.aboveVersion != r.poseVersion || r.aboveBodies != bodiesJoined) {
            r.aboveVersion = r.poseVersion;
            r.aboveBodies = bodiesJoined;
            r.above.clear();
            for (const GameObject* o = &r.collider->gameObject(); o; o = o->parent())
                if (auto it = bodyOn.find(o); it != bodyOn.end()) r.above.push_back(it->second);
        }
        Placement p;
        if (!r.above.empty()) p.nearest = r.above.front();
        for (PhysicsBody* b : r.above)
            if (b->rigidbody().isDynamic()) {
                p.moving = true;
                break;
            }
        return p;
    }

    // --- the step --------------------------------------------------------------------------

    // Game code may have moved, resized or switched anything since the last step. Settled
    // colliders stand as they were unless woken here.
    void beforeStep() {
        wakeMoved();
        recheckSettled();
        std::map<const PhysicsBody*, std::vector<PhysicsBody::Part>> parts;
        riders.clear();
        const int settleAfter = stepsIn(kSettleSeconds);
        size_t kept = 0;
        for (size_t i = 0; i < awake.size(); ++i) {
            ColliderRecord& r = *awake[i];
            Collider& c = *r.collider;
            const bool changed = refreshQuery(r);  // leaves poseVersion current
            const PhysicsPose& pose = r.queryPose;
            Placement place = placementOf(r);
            const uint64_t body = place.nearest ? place.nearest->rigidbody().creationOrder() : 0;
            if (body != r.body) {
                r.body = body;
                query.moveToBody(r.query, body);  // who it may never trigger changed
            }
            if (place.moving) riders.push_back(&r);
            if (c.isTrigger) {
                dropFixed(r);  // triggers only live in the query world
            } else if (place.nearest) {
                dropFixed(r);
                const GameObject& bo = place.nearest->rigidbody().gameObject();
                Quaternion inverse = bo.rotation().inverse();
                PhysicsPose local{inverse * (pose.position - bo.position()), (inverse * pose.rotation).normalized()};
                parts[place.nearest].push_back({r.bullet, local, r.order});
            } else {
                const bool placed = placeFixed(r, pose);
                r.quietSteps = changed || placed ? 0 : r.quietSteps + 1;
                if (r.quietSteps >= settleAfter) {
                    settle(r);
                    continue;
                }
            }
            awake[kept++] = &r;
        }
        awake.resize(kept);
        const float dt = Time::fixedDeltaTime;
        for (auto& [order, b] : bodies)
            if (b->movedByCode()) wakeNear(b->bulletBody());  // where it was, before it leaves
        for (auto& [order, b] : bodies) b->beforeStep(std::move(parts[b.get()]), gravity, dt);
    }

    void afterStep() {
        // Parents first, so a child body is placed against its parent's new pose.
        std::vector<std::pair<int, PhysicsBody*>> order;
        for (auto& [key, b] : bodies) order.push_back({depthOf(b->rigidbody().gameObject()), b.get()});
        std::stable_sort(order.begin(), order.end(),
                         [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [depth, b] : order) b->afterStep();
    }

    // Colliders of one object or one body never trigger each other: the query world leaves
    // such pairs out of its contacts.
    static PhysicsQueryWorld::Kin kinOf(const ColliderRecord& r) { return {&r.collider->gameObject(), r.body}; }

    static bool leaving(const ColliderRecord& r) { return r.collider->gameObject().destroyPending(); }

    // Runs right after beforeStep and the step, with no game code in between, so the lists
    // made there still hold. Only colliders placed since the last step (moved, reshaped, or
    // put on or off a body) can have come into a trigger or gone out of one.
    std::vector<PendingEvent> gatherTriggers() {
        for (ColliderRecord* r : riders) refreshQuery(*r);
        const std::vector<btCollisionObject*>& placed = query.updateContacts();
        std::vector<uint64_t> looked;
        std::vector<TriggerPair> now;
        looked.reserve(placed.size());
        for (const btCollisionObject* o : placed) {
            const ColliderRecord& r = *static_cast<const ColliderRecord*>(o->getUserPointer());
            looked.push_back(r.order);
            // An object destroyed during this frame's events is gone for physics already: its
            // pairs drop out, and the exits that makes are never delivered.
            if (leaving(r)) continue;
            for (const btCollisionObject* hit : query.contactsOf(r.query)) {
                auto& other = *static_cast<const ColliderRecord*>(hit->getUserPointer());
                if (leaving(other)) continue;
                // Of two triggers, the older one counts as the trigger.
                const bool first = r.queryTrigger && !(other.queryTrigger && other.order < r.order);
                now.push_back(first ? TriggerPair{r.order, other.order} : TriggerPair{other.order, r.order});
            }
        }
        std::vector<PendingEvent> events;
        for (const TriggerChange& ch : pairs.update(looked, std::move(now)))
            events.push_back({ch, colliders.at(ch.pair.trigger)->serial, colliders.at(ch.pair.other)->serial});
        return events;
    }

    // The collider on one side of a Bullet contact: static geometry, or the body's part
    // Bullet numbered `index`.
    ColliderRecord* solidOf(const btCollisionObject* o, int index) {
        const btRigidBody* rb = btRigidBody::upcast(o);
        if (!rb) return static_cast<ColliderRecord*>(o->getUserPointer());
        auto it = colliders.find(static_cast<const PhysicsBody*>(rb->getUserPointer())->colliderOf(index));
        return it == colliders.end() ? nullptr : it->second.get();
    }

    static Vector3 motionAt(const btCollisionObject* o, Vector3 point) {
        const btRigidBody* rb = btRigidBody::upcast(o);
        return rb ? static_cast<const PhysicsBody*>(rb->getUserPointer())->velocityBeforeStep(point) : Vector3::zero();
    }

    // Runs right after the step, like gatherTriggers. Bullet only pairs colliders of which at
    // least one is on a moving body, so every manifold is a contact of a moving body.
    std::vector<PendingCollision> gatherContacts() {
        points.clear();
        const int manifolds = dispatcher->getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            const int count = m->getNumContacts();
            if (count == 0) continue;
            // A compound keeps one manifold per pair of its children, so the first point
            // names the colliders of them all.
            const btManifoldPoint& named = m->getContactPoint(0);
            ColliderRecord* a = solidOf(m->getBody0(), named.m_index0);
            ColliderRecord* b = solidOf(m->getBody1(), named.m_index1);
            if (!a || !b || leaving(*a) || leaving(*b)) continue;
            for (int k = 0; k < count; ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                const Vector3 at = fromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
                const Vector3 n = fromBullet(p.m_normalWorldOnB);  // out of b, toward a
                const float closing = Vector3::Dot(motionAt(m->getBody1(), at) - motionAt(m->getBody0(), at), n);
                ContactPoint c{a->order, b->order, at, n, std::max(closing, 0.f), p.getAppliedImpulse()};
                if (b->order < a->order) {
                    std::swap(c.first, c.second);
                    c.normal = -c.normal;
                }
                points.push_back(c);
            }
        }
        std::vector<PendingCollision> began;
        for (const ContactPoint& t : contacts.update(points))
            began.push_back({t, colliders.at(t.first)->serial, colliders.at(t.second)->serial});
        return began;
    }

    // The collider as it was when the event was found, or nullptr once it left since.
    Collider* still(uint64_t order, uint64_t serial) {
        auto it = colliders.find(order);
        if (it == colliders.end() || it->second->serial != serial) return nullptr;
        Collider* c = it->second->collider;
        return c->gameObject().destroyPending() ? nullptr : c;
    }

    static std::vector<Handle> behavioursOn(const GameObject& o) {
        std::vector<Handle> out;
        for (auto& c : o.components())
            if (dynamic_cast<Behaviour*>(c.get())) out.push_back(c->handle());
        return out;
    }

    void deliver(const PendingEvent& e) {
        Collider* trigger = still(e.change.pair.trigger, e.triggerSerial);
        Collider* other = still(e.change.pair.other, e.otherSerial);
        if (!trigger || !other) return;
        const bool enter = e.change.kind == TriggerChange::Kind::Enter;
        const char* moment = enter ? "OnTriggerEnter" : "OnTriggerExit";
        // Who hears it is fixed now; a handler may add behaviours or switch things off.
        std::vector<Handle> first = behavioursOn(trigger->gameObject());
        std::vector<Handle> second = behavioursOn(other->gameObject());
        auto send = [&](const std::vector<Handle>& to, bool toTrigger) {
            for (Handle h : to) {
                Collider* t = still(e.change.pair.trigger, e.triggerSerial);
                Collider* o = still(e.change.pair.other, e.otherSerial);
                if (!t || !o) return;
                auto* b = dynamic_cast<Behaviour*>(ObjectTable::resolve(h));
                if (!b) continue;
                Collider& arg = toTrigger ? *o : *t;
                world.call(*b, moment, [&] {
                    if (enter)
                        b->OnTriggerEnter(arg);
                    else
                        b->OnTriggerExit(arg);
                });
            }
        };
        send(first, true);
        send(second, false);
    }

    // A collision is heard on the collider's object and on its body's object.
    static std::vector<Handle> hearersOf(const Collider& c) {
        std::vector<Handle> out = behavioursOn(c.gameObject());
        if (const Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) {
            std::vector<Handle> more = behavioursOn(rb->gameObject());
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }

    void deliver(const PendingCollision& e) {
        const ContactPoint& t = e.touch;
        Collider* first = still(t.first, e.firstSerial);
        Collider* second = still(t.second, e.secondSerial);
        if (!first || !second) return;
        std::vector<Handle> firstHears = hearersOf(*first);
        std::vector<Handle> secondHears = hearersOf(*second);
        auto send = [&](const std::vector<Handle>& to, bool toFirst) {
            for (Handle h : to) {
                Collider* f = still(t.first, e.firstSerial);
                Collider* s = still(t.second, e.secondSerial);
                if (!f || !s) return;
                auto* b = dynamic_cast<Behaviour*>(ObjectTable::resolve(h));
                if (!b) continue;
                const Collision c{toFirst ? s : f, t.point, toFirst ? t.normal : -t.normal, t.speed, t.impulse};
                world.call(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(c); });
            }
        };
        send(firstHears, true);
        send(secondHears, false);
    }

    // Bullet rebalances a hundredth of its tree of resting things each step for a hundred steps
    // whenever anything at all comes to rest or joins: the whole level's worth of work each
    // time a stone stops rolling or a figure is made. The tree is built afresh once a scene's
    // worth joined instead, and left as it grows by a few.
    void rebuildRestingTree() {
        auto& dbvt = static_cast<btDbvtBroadphase&>(*broadphase);
        if (dbvt.m_fixedleft == 0) return;
        dbvt.m_fixedleft = 0;
        if (fixedJoined < 64 || fixedJoined * 4 < static_cast<size_t>(dbvt.m_sets[1].m_leaves)) return;
        dbvt.m_sets[1].optimizeTopDown(8);  // as the query world's trees
        fixedJoined = 0;
    }

    void step() {
        beforeStep();
        dynamics->stepSimulation(Time::fixedDeltaTime, 0, Time::fixedDeltaTime);
        rebuildRestingTree();
        afterStep();
        // Both are read before any handler runs and changes the world.
        const std::vector<PendingEvent> triggerEvents = gatherTriggers();
        const std::vector<PendingCollision> collisions = gatherContacts();
        for (const PendingEvent& e : triggerEvents) deliver(e);
        for (const PendingCollision& e : collisions) deliver(e);
    }

    World& world;
    Vector3 gravity{0, -9.81f, 0};
    double accumulator = 0;
    uint64_t nextSerial = 1;
    uint64_t bodiesJoined = 1;  // moves on as bodies come and go
    size_t fixedJoined = 0;     // static geometry placed in the simulated world since its tree was built

    // Declared in the order Bullet needs them torn down in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    PhysicsQueryWorld query;

    std::map<uint64_t, std::unique_ptr<ColliderRecord>> colliders;  // by creation order
    // What each step looks at, in creation order; the rest are settled.
    std::vector<ColliderRecord*> awake;
    // Settled colliders, in the order the round takes them (empty slots until it ends), and
    // by object, for the journal's names.
    std::vector<SettledCollider> settled;
    size_t recheckAt = 0;
    std::unordered_map<const GameObject*, std::vector<ColliderRecord*>> settledOn;
    std::vector<GameObject*> moved;  // the journal's latest, kept for its capacity
    std::map<uint64_t, std::unique_ptr<PhysicsBody>> bodies;        // by creation order
    std::unordered_map<const GameObject*, PhysicsBody*> bodyOn;
    // Made by each beforeStep for the trigger pass after that step.
    std::vector<ColliderRecord*> riders;  // colliders the step itself may move
    PhysicsTriggerPairs pairs;
    PhysicsContacts contacts;
    std::vector<ContactPoint> points;  // this step's, kept for its capacity
};

Physics::Physics(World& world) : world_(world), impl_(std::make_unique<Impl>(world)) {}

Physics::~Physics() = default;

void Physics::simulate(float scaledDeltaTime) {
    // Drained even when time stands, so the journal never grows past the objects there are.
    impl_->wakeMoved();
    const double step = Time::fixedDeltaTime;
    if (!(scaledDeltaTime > 0) || !(step > 0)) return;
    Impl& m = *impl_;
    m.accumulator += scaledDeltaTime;
    for (int n = 0; m.accumulator + kStepTolerance >= step; ++n) {
        if (n == kMostStepsPerCall) {
            m.accumulator = 0;
            break;
        }
        m.accumulator -= step;
        m.step();
    }
}

void Physics::add(Collider& c) {
    if (!impl_->record(c)) impl_->link(c);
}

void Physics::remove(Collider& c) {
    Impl& m = *impl_;
    auto it = m.colliders.find(c.creationOrder());
    if (it == m.colliders.end()) return;
    m.unlink(*it->second);
    m.pairs.forget(it->first);
    m.contacts.forget(it->first);
    m.colliders.erase(it);
}

void Physics::add(Rigidbody& b) {
    auto& slot = impl_->bodies[b.creationOrder()];
    if (slot) return;
    slot = std::make_unique<PhysicsBody>(b, *impl_->dynamics);
    ++impl_->bodiesJoined;
    impl_->wakeUnder(b.gameObject());  // what stood there as static geometry is the body's now
    impl_->bodyOn.emplace(&b.gameObject(), slot.get());  // a second body on one object is ignored
}

void Physics::remove(Rigidbody& b) {
    Impl& m = *impl_;
    auto it = m.bodies.find(b.creationOrder());
    if (it == m.bodies.end()) return;
    if (auto on = m.bodyOn.find(&b.gameObject()); on != m.bodyOn.end() && on->second == it->second.get())
        m.bodyOn.erase(on);
    std::unique_ptr<PhysicsBody> gone = std::move(it->second);
    m.bodies.erase(it);
    m.wakeNear(gone->bulletBody());
    ++m.bodiesJoined;
}

std::optional<RaycastHit> Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance) {
    impl_->refreshSolidQueries();
    auto hit = impl_->query.raycast(origin, direction, maxDistance);
    if (!hit) return std::nullopt;
    auto& r = *static_cast<ColliderRecord*>(hit->object->getUserPointer());
    return RaycastHit{hit->point, hit->normal, hit->distance, r.collider};
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance) {
    return World::current().physics().raycast(origin, direction, maxDistance);
}

Vector3 Physics::gravity() const { return impl_->gravity; }

void Physics::setGravity(Vector3 g) {
    impl_->gravity = g;
    impl_->dynamics->setGravity(toBullet(g));
}

}  // namespace nextstop
