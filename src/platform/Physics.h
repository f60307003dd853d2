#pragma once
// Rigid bodies and trigger volumes on Bullet. The world steps it in fixed steps of scaled
// time; trigger enter and exit events are gathered during each step and delivered after it,
// because changing the world in the middle of a step is what breaks physics engines.

#include <memory>

namespace nextstop {

class World;
class Collider;
class Rigidbody;

class Physics {
public:
    explicit Physics(World& world);
    ~Physics();

    // Advances by `scaledDeltaTime` in whole fixed steps, keeping the remainder for later.
    void simulate(float scaledDeltaTime);

    // Called by colliders and bodies as they join and leave the running world.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

    struct Impl;

private:
    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nextstop
