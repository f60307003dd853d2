#include "platform/PhysicsRayNeighbourhood.h"

#include <algorithm>

#include <LinearMath/btAabbUtil2.h>

namespace nextstop {

namespace {
// How far round the last rays the box reaches: a bus at speed stays inside it for ten frames.
constexpr btScalar kReach = 2;
// Rays spread wider than this are not a vehicle's wheels; they walk the tree.
constexpr btScalar kWidest = 40;

bool within(const btVector3& low, const btVector3& high, const btVector3& outerLow, const btVector3& outerHigh) {
    return low.x() >= outerLow.x() && low.y() >= outerLow.y() && low.z() >= outerLow.z() &&
           high.x() <= outerHigh.x() && high.y() <= outerHigh.y() && high.z() <= outerHigh.z();
}

struct Collect : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<btCollisionObject*> found;
};
}  // namespace

bool PhysicsRayNeighbourhood::cast(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& along,
                                   btBroadphaseInterface& solids) {
    Box segment;
    segment.low = from;
    segment.low.setMin(to);
    segment.high = from;
    segment.high.setMax(to);
    if (built_ && within(segment.low, segment.high, box_.low, box_.high)) {
        castThrough(from, along);
        return true;
    }
    recent_[recentNext_] = segment;
    recentNext_ = (recentNext_ + 1) % recent_.size();
    recentCount_ = std::min(recentCount_ + 1, recent_.size());
    built_ = false;
    inside_.clear();
    if (recentCount_ < 2) return false;
    Box all = recent_[0];
    for (size_t i = 1; i < recentCount_; ++i) {
        all.low.setMin(recent_[i].low);
        all.high.setMax(recent_[i].high);
    }
    const btVector3 size = all.high - all.low;
    if (size.x() > kWidest || size.y() > kWidest || size.z() > kWidest) return false;
    const btVector3 reach(kReach, kReach, kReach);
    box_.low = all.low - reach;
    box_.high = all.high + reach;
    build(solids);
    castThrough(from, along);
    return true;
}

void PhysicsRayNeighbourhood::build(btBroadphaseInterface& solids) {
    Collect near;
    near.found.swap(inside_);
    solids.aabbTest(box_.low, box_.high, near);
    inside_.swap(near.found);
    built_ = true;
}

// The same test of each volume's bounds against the segment as the tree's walk makes of its
// nodes, then the volume itself, in the list's order.
void PhysicsRayNeighbourhood::castThrough(const btVector3& from, btBroadphaseRayCallback& along) const {
    for (btCollisionObject* o : inside_) {
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar tmin;
        if (!btRayAabb2(from, along.m_rayDirectionInverse, along.m_signs, bounds, tmin, 0, along.m_lambda_max))
            continue;
        if (!along.process(proxy)) return;
    }
}

void PhysicsRayNeighbourhood::placed(btCollisionObject& object) {
    if (!built_) return;
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, box_.low, box_.high)) return;
    if (std::find(inside_.begin(), inside_.end(), &object) == inside_.end()) inside_.push_back(&object);
}

void PhysicsRayNeighbourhood::removed(btCollisionObject& object) { std::erase(inside_, &object); }

}  // namespace nextstop
