#pragma once
// Which solid colliders touch which, from one physics step to the next, and which pairs
// have just begun. Colliders are named by creation order, as in trigger pairs.
//
// A pair begins when the solver first pushes it apart; it goes on touching for as long as
// Bullet keeps any contact point for it, pushed or not, so a bus scraping along a wall or a
// box settling on the ground is one touch, not one per bounce of the solver.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace nextstop {

struct ContactPoint {
    uint64_t first = 0;   // the older collider
    uint64_t second = 0;  // the younger one
    Vector3 point;
    Vector3 normal;       // out of `second`, toward `first`
    float speed = 0;      // how fast the two closed along the normal as the step began
    float impulse = 0;    // what the solver spent holding them apart; 0 for a point merely near
};

class PhysicsContacts {
public:
    // Takes this step's points (any order; sorted in place) and returns the pairs that began
    // touching, by (first, second): the hardest-pushed point of each, with the greatest closing
    // speed and the whole impulse of the pair's points.
    const std::vector<ContactPoint>& update(std::vector<ContactPoint>& points);
    // Forgets every pair of a collider that left physics: coming back is a fresh touch.
    void forget(uint64_t collider);

private:
    using Pair = std::pair<uint64_t, uint64_t>;
    std::vector<Pair> touching_;  // sorted
    std::vector<Pair> next_;      // kept between steps for its capacity
    std::vector<ContactPoint> began_;
};

}  // namespace nextstop
