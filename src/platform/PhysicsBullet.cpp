#include "platform/PhysicsBullet.h"

#include <algorithm>

namespace nextstop {

namespace {
// Degenerate sizes (a flat box, a zero radius) would give Bullet a shape it cannot handle.
constexpr float kMinimumSize = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

std::shared_ptr<btCollisionShape> makeBulletShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            return std::make_shared<btSphereShape>(std::max(s.radius, kMinimumSize));
        case ColliderShape::Kind::Capsule: {
            float r = std::max(s.radius, kMinimumSize);
            // Bullet measures only the straight part between the two caps.
            float straight = std::max(s.height - 2.f * r, 0.f);
            if (s.axis == 0) return std::make_shared<btCapsuleShapeX>(r, straight);
            if (s.axis == 2) return std::make_shared<btCapsuleShapeZ>(r, straight);
            return std::make_shared<btCapsuleShape>(r, straight);
        }
        case ColliderShape::Kind::Box:
            break;
    }
    btVector3 half(std::max(s.halfExtents.x, kMinimumSize), std::max(s.halfExtents.y, kMinimumSize),
                   std::max(s.halfExtents.z, kMinimumSize));
    auto box = std::make_shared<btBoxShape>(half);
    // The margin lies inside a box's faces; a thin box needs a thinner one.
    float thinnest = std::min({half.x(), half.y(), half.z()});
    box->setMargin(std::min(kDefaultMargin, 0.5f * thinnest));
    return box;
}

}  // namespace nextstop
