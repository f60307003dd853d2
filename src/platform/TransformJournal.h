#pragma once
// The objects of one world whose own transform or place in the tree changed since someone
// last drained the list, each named once. Physics drains it every step, so it can leave the
// colliders of objects that stood still alone instead of asking each of them.

#include <cstddef>
#include <vector>

namespace nextstop {

class GameObject;

class TransformJournal {
public:
    TransformJournal() = default;
    TransformJournal(const TransformJournal&) = delete;
    TransformJournal& operator=(const TransformJournal&) = delete;

    // Hands over every object changed since the last drain, in order of first change, and
    // starts afresh. A descendant of a named object moved too without being named.
    void drain(std::vector<GameObject*>& into);

private:
    friend class GameObject;
    static constexpr size_t kUnnamed = static_cast<size_t>(-1);
    void note(GameObject& o);
    // An object going away leaves an empty slot, so nothing ever reads a freed one.
    void forget(GameObject& o);

    std::vector<GameObject*> changed_;
};

}  // namespace nextstop
