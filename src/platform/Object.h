#pragma once
// Every scene object and every component has a slot in one table. A handle is the slot's
// index with its generation: when the slot is reused the generation moves on, so a handle
// kept past the object's end is recognised as stale instead of being followed.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace nextstop {

struct Handle {
    uint32_t index = 0;  // 0 is the empty handle, so a zeroed handle never resolves
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // Increases with every object made in the process; orders lists "in creation order".
    uint64_t creationOrder() const { return creationOrder_; }

private:
    Handle handle_;
    uint64_t creationOrder_;
};

// Old object or component -> its copy, for re-pointing references inside a copied tree.
class Object;
using RefRemap = std::unordered_map<const Object*, Object*>;

class ObjectTable {
public:
    static Object* resolve(Handle h);
    static Handle add(Object* object);
    static void remove(Handle h);
    static size_t liveCount();
};

}  // namespace nextstop
