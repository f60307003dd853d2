#pragma once
// Where our math types meet Bullet's. Only physics sources include this; game code never
// sees a Bullet type.

#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/Collider.h"
#include "platform/Math.h"

namespace nextstop {

// A world pose without scale: Bullet's transforms carry none.
struct PhysicsPose {
    Vector3 position;
    Quaternion rotation;
    bool operator==(const PhysicsPose&) const = default;
};

inline btVector3 toBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBullet(const PhysicsPose& p) { return btTransform(toBullet(p.rotation), toBullet(p.position)); }
inline Vector3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion fromBullet(const btQuaternion& q) { return Quaternion{q.x(), q.y(), q.z(), q.w()}.normalized(); }

// A Bullet shape of the collider's size, centred on its own origin (the centre offset goes
// into the pose).
std::shared_ptr<btCollisionShape> makeBulletShape(const ColliderShape& shape);

}  // namespace nextstop
