/*
 * Turns the pairs handed in each step into exits and enters by comparing them with the pairs
 * already stored for the same colliders. Each pair is stored under both its colliders, so linking,
 * unlinking and forgetting must keep both lists and the count in step.
 */
#include "platform/PhysicsTriggerPairs.h"

#include <algorithm>
#include <iterator>

namespace nextstop {

namespace {
void sortOnce(std::vector<TriggerPair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}
}  // namespace

// Each pair in now must involve one of colliders: a stored pair of two others would be missing
// from before and be linked a second time.
std::vector<TriggerChange> PhysicsTriggerPairs::update(const std::vector<uint64_t>& colliders,
                                                       std::vector<TriggerPair> now) {
    sortOnce(now);
    std::vector<TriggerPair> before;
    for (uint64_t c : colliders)
        if (auto it = of_.find(c); it != of_.end()) before.insert(before.end(), it->second.begin(), it->second.end());
    // A pair whose two colliders are both listed was gathered twice, and set_difference needs
    // sorted input. Before {(3,5),(3,7)} and now {(3,7),(3,9)} give exit (3,5) and enter (3,9).
    sortOnce(before);
    if (now == before) return {};
    std::vector<TriggerPair> gone, came;
    std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(came));
    for (const TriggerPair& p : gone) unlink(p);
    for (const TriggerPair& p : came) link(p);
    std::vector<TriggerChange> changes;
    changes.reserve(gone.size() + came.size());
    for (auto& p : gone) changes.push_back({TriggerChange::Kind::Exit, p});
    for (auto& p : came) changes.push_back({TriggerChange::Kind::Enter, p});
    return changes;
}

void PhysicsTriggerPairs::forget(uint64_t collider) {
    auto it = of_.find(collider);
    if (it == of_.end()) return;
    // The list is taken out before its entry is erased, so the loop can still walk it.
    const std::vector<TriggerPair> pairs = std::move(it->second);
    of_.erase(it);
    for (const TriggerPair& p : pairs) {
        const uint64_t partner = p.trigger == collider ? p.other : p.trigger;
        if (auto at = of_.find(partner); at != of_.end()) {
            std::erase(at->second, p);
            if (at->second.empty()) of_.erase(at);
        }
        --count_;
    }
}

void PhysicsTriggerPairs::link(const TriggerPair& p) {
    of_[p.trigger].push_back(p);
    of_[p.other].push_back(p);
    ++count_;
}

void PhysicsTriggerPairs::unlink(const TriggerPair& p) {
    for (uint64_t c : {p.trigger, p.other}) {
        auto it = of_.find(c);
        std::erase(it->second, p);
        if (it->second.empty()) of_.erase(it);
    }
    --count_;
}

}  // namespace nextstop
