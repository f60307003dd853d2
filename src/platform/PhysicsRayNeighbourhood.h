#pragma once
// The solid volumes around where the last rays were cast, so that the next rays there (a bus's
// wheels, frame after frame) are answered from a short list instead of a walk of the whole
// tree. The box holds every solid volume whose bounds reach into it, kept so as volumes come,
// move and go; rays cast far apart never build one.

#include <array>
#include <cstddef>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace nextstop {

class PhysicsRayNeighbourhood {
public:
    // Offers each solid volume the segment from `from` to `to` may meet, nearest first or not,
    // to `along`, as the tree's ray walk would, and true; false when the segment is not near
    // the last rays, and the caller walks the tree itself.
    bool cast(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& along,
              btBroadphaseInterface& solids);
    // A solid volume came, moved or was reshaped (its broadphase bounds are current), or went.
    void placed(btCollisionObject& object);
    void removed(btCollisionObject& object);

private:
    struct Box {
        btVector3 low{0, 0, 0}, high{0, 0, 0};
    };
    void build(btBroadphaseInterface& solids);
    void castThrough(const btVector3& from, btBroadphaseRayCallback& along) const;

    bool built_ = false;
    Box box_;
    std::vector<btCollisionObject*> inside_;
    std::array<Box, 4> recent_;  // the last rays' segments, each as a box
    size_t recentCount_ = 0, recentNext_ = 0;
};

}  // namespace nextstop
