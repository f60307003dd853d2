#pragma once
// Which colliders are inside which triggers, from one physics step to the next. Colliders
// are named by their creation order, which never repeats, so a pair can be kept without
// holding the collider.

#include <cstdint>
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
    // Replaces the pairs with this step's, given in any order, repeats allowed. The changes
    // come exits first, then enters, each sorted by trigger, then by other collider.
    std::vector<TriggerChange> update(std::vector<TriggerPair> now);
    // Forgets every pair of a collider that left physics: it sends no exit.
    void forget(uint64_t collider);

    // Sorted, each pair once.
    const std::vector<TriggerPair>& pairs() const { return pairs_; }

private:
    std::vector<TriggerPair> pairs_;
};

}  // namespace nextstop
