#include "platform/Physics.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/PhysicsBody.h"
#include "platform/PhysicsBullet.h"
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

// One collider known to physics.
struct ColliderRecord {
    Collider* collider = nullptr;
    uint64_t order = 0;   // the collider's creation order: names it in trigger pairs
    uint64_t serial = 0;  // new each time the collider joins, so a stale event is recognised
    ColliderShape shape;  // as last built, centre left out
    std::shared_ptr<btCollisionShape> bullet;
    btCollisionObject query;  // its own volume in the query world
    bool queryTrigger = false;
    PhysicsPose queryPose;
    std::unique_ptr<btCollisionObject> fixed;  // static geometry in the simulated world
    PhysicsPose fixedPose;
};

PhysicsPose colliderPose(const Collider& c, const ColliderShape& shape) {
    const GameObject& o = c.gameObject();
    Quaternion r = o.rotation();
    return {o.position() + r * shape.center, r};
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

// A trigger change with the serials its colliders had when it was found.
struct PendingEvent {
    TriggerChange change;
    uint64_t triggerSerial;
    uint64_t otherSerial;
};
}  // namespace

struct Physics::Impl {
    explicit Impl(World& w)
        : world(w),
          config(std::make_unique<btDefaultCollisionConfiguration>()),
          dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
          broadphase(std::make_unique<btDbvtBroadphase>()),
          solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
          dynamics(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                             config.get())) {
        dynamics->setGravity(toBullet(gravity));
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
        r->query.setCollisionFlags(r->query.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        ColliderShape s = c.worldShape();
        r->shape = withoutCenter(s);
        r->bullet = makeBulletShape(s);
        r->query.setCollisionShape(r->bullet.get());
        r->queryPose = colliderPose(c, s);
        r->query.setWorldTransform(toBullet(r->queryPose));
        r->queryTrigger = c.isTrigger;
        query.add(r->query, r->queryTrigger);
        colliders[r->order] = std::move(r);
    }

    void unlink(ColliderRecord& r) {
        dropFixed(r);
        query.remove(r.query);
    }

    ColliderRecord* record(const Collider& c) {
        auto it = colliders.find(c.creationOrder());
        return it == colliders.end() ? nullptr : it->second.get();
    }

    // A new size (scale or fields changed) needs a new Bullet shape everywhere it is used;
    // bodies notice the new shape when they gather their parts.
    void refreshShape(ColliderRecord& r, const ColliderShape& s) {
        if (withoutCenter(s) == r.shape) return;
        r.shape = withoutCenter(s);
        r.bullet = makeBulletShape(s);
        query.remove(r.query);
        r.query.setCollisionShape(r.bullet.get());
        query.add(r.query, r.queryTrigger);
        if (r.fixed) {
            dynamics->removeCollisionObject(r.fixed.get());
            r.fixed->setCollisionShape(r.bullet.get());
            dynamics->addCollisionObject(r.fixed.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
    }

    // Brings the collider's query volume to its object's pose, shape and trigger flag.
    void refreshQuery(ColliderRecord& r) {
        Collider& c = *r.collider;
        ColliderShape s = c.worldShape();
        refreshShape(r, s);
        if (c.isTrigger != r.queryTrigger) {
            query.remove(r.query);
            r.queryTrigger = c.isTrigger;
            query.add(r.query, r.queryTrigger);
        }
        PhysicsPose pose = colliderPose(c, s);
        if (pose == r.queryPose) return;
        r.queryPose = pose;
        r.query.setWorldTransform(toBullet(pose));
        query.moved(r.query);
    }

    void refreshAllQueries() {
        for (auto& [order, r] : colliders) refreshQuery(*r);
    }

    void placeFixed(ColliderRecord& r, const PhysicsPose& pose) {
        if (!r.fixed) {
            r.fixed = std::make_unique<btCollisionObject>();
            r.fixed->setCollisionShape(r.bullet.get());
            r.fixed->setCollisionFlags(r.fixed->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            r.fixed->setUserPointer(&r);
            r.fixedPose = pose;
            r.fixed->setWorldTransform(toBullet(pose));
            dynamics->addCollisionObject(r.fixed.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            return;
        }
        if (pose == r.fixedPose) return;
        r.fixedPose = pose;
        r.fixed->setWorldTransform(toBullet(pose));
        dynamics->updateSingleAabb(r.fixed.get());
    }

    void dropFixed(ColliderRecord& r) {
        if (!r.fixed) return;
        dynamics->removeCollisionObject(r.fixed.get());
        r.fixed.reset();
    }

    // The body whose shape a solid collider belongs to: the nearest Rigidbody at or above it.
    PhysicsBody* owningBody(const Collider& c) {
        for (const GameObject* o = &c.gameObject(); o; o = o->parent())
            if (auto* rb = o->GetComponent<Rigidbody>()) {
                auto it = bodies.find(rb->creationOrder());
                return it == bodies.end() ? nullptr : it->second.get();
            }
        return nullptr;
    }

    // --- the step --------------------------------------------------------------------------

    void beforeStep() {
        std::map<const PhysicsBody*, std::vector<PhysicsBody::Part>> parts;
        for (auto& [order, rp] : colliders) {
            ColliderRecord& r = *rp;
            Collider& c = *r.collider;
            ColliderShape s = c.worldShape();
            refreshShape(r, s);
            PhysicsPose pose = colliderPose(c, s);
            PhysicsBody* body = c.isTrigger ? nullptr : owningBody(c);
            if (c.isTrigger) {
                dropFixed(r);  // triggers only live in the query world
            } else if (body) {
                dropFixed(r);
                const GameObject& bo = body->rigidbody().gameObject();
                Quaternion inverse = bo.rotation().inverse();
                PhysicsPose local{inverse * (pose.position - bo.position()), (inverse * pose.rotation).normalized()};
                parts[body].push_back({r.bullet, local});
            } else {
                placeFixed(r, pose);
            }
        }
        const float dt = Time::fixedDeltaTime;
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

    bool neverTrigger(const ColliderRecord& a, const ColliderRecord& b) const {
        const Collider& x = *a.collider;
        const Collider& y = *b.collider;
        if (&x.gameObject() == &y.gameObject()) return true;
        const Rigidbody* rx = x.attachedRigidbody();
        return rx && rx == y.attachedRigidbody();
    }

    std::vector<PendingEvent> gatherTriggers() {
        refreshAllQueries();
        // An object destroyed during this frame's events is gone for physics already.
        for (auto& [order, r] : colliders)
            if (r->collider->gameObject().destroyPending()) pairs.forget(order);

        std::set<TriggerPair> now;
        for (auto& [order, rp] : colliders) {
            ColliderRecord& r = *rp;
            if (!r.queryTrigger || r.collider->gameObject().destroyPending()) continue;
            for (btCollisionObject* hit : query.overlapping(r.query)) {
                auto& other = *static_cast<ColliderRecord*>(hit->getUserPointer());
                if (other.collider->gameObject().destroyPending() || neverTrigger(r, other)) continue;
                if (other.queryTrigger && other.order < r.order)
                    now.insert({other.order, r.order});
                else
                    now.insert({r.order, other.order});
            }
        }
        std::vector<PendingEvent> events;
        for (const TriggerChange& ch : pairs.update(std::move(now)))
            events.push_back({ch, colliders.at(ch.pair.trigger)->serial, colliders.at(ch.pair.other)->serial});
        return events;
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

    void step() {
        beforeStep();
        dynamics->stepSimulation(Time::fixedDeltaTime, 0, Time::fixedDeltaTime);
        afterStep();
        for (const PendingEvent& e : gatherTriggers()) deliver(e);
    }

    World& world;
    Vector3 gravity{0, -9.81f, 0};
    double accumulator = 0;
    uint64_t nextSerial = 1;

    // Declared in the order Bullet needs them torn down in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    PhysicsQueryWorld query;

    std::map<uint64_t, std::unique_ptr<ColliderRecord>> colliders;  // by creation order
    std::map<uint64_t, std::unique_ptr<PhysicsBody>> bodies;        // by creation order
    PhysicsTriggerPairs pairs;
};

Physics::Physics(World& world) : world_(world), impl_(std::make_unique<Impl>(world)) {}

Physics::~Physics() = default;

void Physics::simulate(float scaledDeltaTime) {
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
    m.colliders.erase(it);
}

void Physics::add(Rigidbody& b) {
    auto& slot = impl_->bodies[b.creationOrder()];
    if (!slot) slot = std::make_unique<PhysicsBody>(b, *impl_->dynamics);
}

void Physics::remove(Rigidbody& b) { impl_->bodies.erase(b.creationOrder()); }

std::optional<RaycastHit> Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance) {
    impl_->refreshAllQueries();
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
