/*
 * Objects enter the table in their constructor and leave it in their destructor. Freed slots are
 * reused, last freed first, before the table grows. Creation order comes from a separate counter,
 * so reusing a slot does not disturb it.
 */
#include "platform/Object.h"

namespace nextstop {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> free;
    size_t live = 0;
    uint64_t nextOrder = 1;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

Object::Object() : handle_(ObjectTable::add(this)), creationOrder_(table().nextOrder++) {}

// Runs after the derived destructors, so the handle still resolves while they do.
Object::~Object() { ObjectTable::remove(handle_); }

Object* ObjectTable::resolve(Handle h) {
    auto& t = table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

Handle ObjectTable::add(Object* object) {
    auto& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    // Taken only after push_back, which may move the slots.
    Slot& s = t.slots[index];
    s.object = object;
    ++t.live;
    return {index, s.generation};
}

void ObjectTable::remove(Handle h) {
    auto& t = table();
    if (h.index == 0 || h.index >= t.slots.size()) return;
    Slot& s = t.slots[h.index];
    if (s.generation != h.generation) return;
    s.object = nullptr;
    // Handle {5, 0} goes stale here; the slot's next object gets {5, 1}.
    ++s.generation;
    t.free.push_back(h.index);
    --t.live;
}

size_t ObjectTable::liveCount() { return table().live; }

}  // namespace nextstop
