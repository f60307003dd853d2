#pragma once
// Every collider known to physics as its own volume at its object's pose: the place where
// trigger overlaps and rays are answered. Unlike the simulated world it holds triggers and
// keeps each collider of a compound body apart, so every answer names one collider.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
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
    // After the object's pose or shape changed: it keeps its place in the broadphase.
    void moved(btCollisionObject& object);

    // Objects whose shapes overlap `object`'s (touching or deeper), `object` itself left out.
    // While `object` stands still only the volumes placed since it last asked are looked at
    // again; the rest keep their answer. The list holds until the query world next changes.
    const std::vector<btCollisionObject*>& overlapping(btCollisionObject& object);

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

    struct Volume {
        uint64_t stamp = 0;  // new whenever the volume is placed or reshaped; never repeats
        btVector3 low{0, 0, 0}, high{0, 0, 0};  // its shape's bounds where it was placed
        // Its last overlapping() answer, and the next stamp at that moment.
        bool asked = false;
        uint64_t askedAt = 0;
        std::vector<btCollisionObject*> touching;
    };
    void placed(btCollisionObject& object);
    void rebuildIfGrown();
    std::vector<btCollisionObject*> overlappingAfresh(btCollisionObject& object);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlappingPairCache> pairs_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::unordered_map<const btCollisionObject*, Volume> volumes_;
    // Every placement, oldest first; a volume taken out leaves its entries with no object.
    struct Placement {
        uint64_t stamp;
        btCollisionObject* object;
        Volume* volume;  // the map keeps it in place while the object is in
    };
    std::vector<Placement> placements_;
    std::vector<btCollisionObject*> unknownAnswer_;  // for a volume that was never added
    uint64_t nextStamp_ = 1;
    size_t joinedSinceBuilt_ = 0;  // volumes added since the broadphase tree was last rebuilt
};

}  // namespace nextstop
