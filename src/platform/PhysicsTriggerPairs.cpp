#include "platform/PhysicsTriggerPairs.h"

#include <algorithm>
#include <iterator>

namespace nextstop {

std::vector<TriggerChange> PhysicsTriggerPairs::update(std::vector<TriggerPair> now) {
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    if (now == pairs_) return {};
    std::vector<TriggerPair> gone, came;
    std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(came));
    pairs_ = std::move(now);
    std::vector<TriggerChange> changes;
    changes.reserve(gone.size() + came.size());
    for (auto& p : gone) changes.push_back({TriggerChange::Kind::Exit, p});
    for (auto& p : came) changes.push_back({TriggerChange::Kind::Enter, p});
    return changes;
}

void PhysicsTriggerPairs::forget(uint64_t collider) {
    std::erase_if(pairs_, [collider](const TriggerPair& p) { return p.trigger == collider || p.other == collider; });
}

}  // namespace nextstop
