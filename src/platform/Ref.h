#pragma once
// Ref<T>: a weak reference to a scene object or component. It reads as empty once its target
// is destroyed. Dereferencing an empty Ref throws MissingReference, which the frame loop
// catches around every game callback: the error is logged once and the rest of that callback
// is skipped, as a scene with a missing reference would behave, never undefined behaviour.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/Object.h"

namespace nextstop {

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void throwMissingReference(const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->handle() : Handle{}) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The live target, or nullptr.
    T* get() const {
        // The handle was taken from a T, and a slot's generation changes when it is reused,
        // so a resolved handle still names that same T.
        return static_cast<T*>(ObjectTable::resolve(handle_));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* t = get();
        if (!t) throwMissingReference(typeid(T));
        return *t;
    }
    Handle handle() const { return handle_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    Handle handle_;
};

}  // namespace nextstop
