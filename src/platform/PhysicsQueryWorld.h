#pragma once
// Every collider known to physics as its own volume at its object's pose: the place where
// trigger overlaps and rays are answered. Unlike the simulated world it holds triggers and
// keeps each collider of a compound body apart, so every answer names one collider.

#include <memory>
#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/Math.h"

namespace nextstop {

class PhysicsQueryWorld {
public:
    PhysicsQueryWorld();
    ~PhysicsQueryWorld();
    PhysicsQueryWorld(const PhysicsQueryWorld&) = delete;
    PhysicsQueryWorld& operator=(const PhysicsQueryWorld&) = delete;

    // The object's user pointer is what overlaps and rays hand back.
    void add(btCollisionObject& object, bool trigger);
    void remove(btCollisionObject& object);
    // After the object's pose or shape changed.
    void moved(btCollisionObject& object);

    // Objects whose shapes overlap `object`'s (touching or deeper), `object` itself left out.
    std::vector<btCollisionObject*> overlapping(btCollisionObject& object);

    struct RayHit {
        btCollisionObject* object = nullptr;
        Vector3 point;
        Vector3 normal;
        float distance = 0;
    };
    // The nearest solid object along the ray; triggers are not hit.
    std::optional<RayHit> raycast(Vector3 origin, Vector3 direction, float maxDistance);

private:
    bool touching(btCollisionObject& a, btCollisionObject& b);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlappingPairCache> pairs_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
};

}  // namespace nextstop
