#pragma once
// Rigid bodies and trigger volumes on Bullet. The world steps it in fixed steps of scaled
// time; trigger and collision events are gathered after each step and delivered before the
// next, because changing the world in the middle of a step is what breaks physics engines.
//
// Each step:
//   1. static and kinematic colliders take their objects' poses when game code moved them,
//      and a dynamic body whose object was moved is teleported there (settled colliders
//      only as told below);
//   2. Bullet steps by Time::fixedDeltaTime;
//   3. dynamic bodies put their objects where they ended up;
//   4. every active, enabled trigger is tested against every other active, enabled collider
//      by shape, and the pairs are compared with the previous step's (a pair of which neither
//      collider was placed, reshaped or moved on or off a body since keeps its answer);
//   5. exits, then enters, each ordered by (trigger, other collider) creation order, go to
//      every behaviour on the trigger's object (with the other collider), then to every
//      behaviour on the other collider's object (with the trigger);
//   6. Bullet's contacts between solid colliders (at least one of them part of a moving
//      body) are compared with the previous step's: a pair the solver pushed apart for the
//      first time since it last came apart is a collision. Ordered by (older, younger collider)
//      creation order, it goes to the behaviours on the older collider's object and on its
//      Rigidbody's object, then to those of the younger one, each with a Collision that names
//      the other collider. Resting or sliding against something stays one collision.
// Settled colliders: a solid collider with no Rigidbody at or above it that stood unchanged
// for 0.5 s of steps leaves the per-step list, so a world of thousands of houses costs little.
// It comes back at once, before the next step or ray, when its object or any ancestor is
// moved, turned, scaled or reparented, or a Rigidbody joins above it. A field written straight
// to it (size, centre, radius, isTrigger...) is found by a round over all settled colliders,
// a share each step, and takes effect within 0.5 s of steps. Triggers and colliders under a
// body never settle.
// Two overlapping triggers make one pair, the older collider counting as the trigger.
// Colliders on the same object, or on the same Rigidbody, never trigger each other.
// A collider that leaves (object deactivated or destroyed, collider disabled) sends no
// exit; its pairs are forgotten and coming back gives a fresh enter.

#include <limits>
#include <memory>
#include <optional>

#include "platform/Math.h"

namespace nextstop {

class World;
class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

// What a behaviour hears when its collider runs into another solid one.
struct Collision {
    Collider* collider = nullptr;  // the other one
    Vector3 point;                 // where they touched hardest
    Vector3 normal;                // out of the other collider, toward this one
    float speed = 0;    // how fast they closed along the normal as the step that met began
    float impulse = 0;  // what that step spent holding them apart
};

class Physics {
public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Advances by `scaledDeltaTime` in whole fixed steps, keeping the remainder for later.
    void simulate(float scaledDeltaTime);

    // Called by colliders and bodies as they join and leave the running world.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

    // The nearest solid collider along the ray, as the objects stand now. Triggers are not hit.
    std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity());
    // The same on the current world.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                             float maxDistance = std::numeric_limits<float>::infinity());

    Vector3 gravity() const;
    void setGravity(Vector3 g);

    struct Impl;

private:
    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nextstop
