/*
 * Groups a step's contact points by pair and checks each pair against those remembered from the
 * step before, so a touch is reported once, as it begins.
 */
#include "platform/PhysicsContacts.h"

#include <algorithm>

namespace nextstop {

const std::vector<ContactPoint>& PhysicsContacts::update(std::vector<ContactPoint>& points) {
    std::sort(points.begin(), points.end(), [](const ContactPoint& a, const ContactPoint& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    next_.clear();
    began_.clear();
    for (size_t i = 0; i < points.size();) {
        const Pair pair{points[i].first, points[i].second};
        size_t end = i;
        ContactPoint touch = points[i];
        // The loop below visits point i again, so its impulse must not count twice: impulses 2 and
        // 3 give 5, placed at the second point.
        touch.impulse = touch.speed = 0;
        float hardest = 0;
        for (; end < points.size() && points[end].first == pair.first && points[end].second == pair.second; ++end) {
            const ContactPoint& p = points[end];
            // Negated so that a NaN impulse is skipped too.
            if (!(p.impulse > 0)) continue;
            touch.impulse += p.impulse;
            touch.speed = std::max(touch.speed, p.speed);
            if (p.impulse > hardest) {
                hardest = p.impulse;
                touch.point = p.point;
                touch.normal = p.normal;
            }
        }
        i = end;
        const bool was = std::binary_search(touching_.begin(), touching_.end(), pair);
        if (was) {
            next_.push_back(pair);
        } else if (touch.impulse > 0) {
            // A pair not yet pushed stays unremembered, so it can still begin later.
            next_.push_back(pair);
            began_.push_back(touch);
        }
    }
    // Pairs without a point this step drop out here; next_ was filled in sorted order, which the
    // binary search needs.
    std::swap(touching_, next_);
    return began_;
}

void PhysicsContacts::forget(uint64_t collider) {
    std::erase_if(touching_, [collider](const Pair& p) { return p.first == collider || p.second == collider; });
}

}  // namespace nextstop
