#pragma once
// Which colliders are inside which triggers, from one physics step to the next. Colliders
// are named by their creation order, which never repeats, so a pair can be kept without
// holding the collider. Only the pairs of colliders that may have changed are handed in each
// step: what stood still keeps its pairs without being looked at.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace nextstop {

struct TriggerPair {
    uint64_t trigger = 0;  // the trigger collider; of two triggers, the older one
    uint64_t other = 0;
    auto operator<=>(const TriggerPair&) const = default;
};

struct TriggerChange {
    enum class Kind { Exit, Enter };
    Kind kind;
    TriggerPair pair;
};

class PhysicsTriggerPairs {
public:
    // Replaces every pair that involves one of `colliders` with `now`, this step's pairs of
    // those colliders, in any order, repeats allowed; the pairs of all others stand. The
    // changes come exits first, then enters, each sorted by trigger, then by other collider.
    std::vector<TriggerChange> update(const std::vector<uint64_t>& colliders, std::vector<TriggerPair> now);
    // Forgets every pair of a collider that left physics: it sends no exit.
    void forget(uint64_t collider);

    size_t size() const { return count_; }

private:
    void link(const TriggerPair& p);
    void unlink(const TriggerPair& p);

    std::unordered_map<uint64_t, std::vector<TriggerPair>> of_;  // each pair under both colliders
    size_t count_ = 0;
};

}  // namespace nextstop
