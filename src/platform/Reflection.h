#pragma once
// Each component class describes its fields and named methods once:
//
//     void STopPoints::describe(Describe<STopPoints>& d) {
//         d.field("currentIndex", &STopPoints::currentIndex);
//         d.method("IndexAdder", &STopPoints::IndexAdder);
//     }
//
// and that one description serves scene files, template copies, calls by name, button
// bindings and the console. A field's type picks its FieldCodec, which knows how to read the
// value from JSON, show it, and re-point references when an object tree is copied.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/FieldCodec.h"
#include "platform/Routine.h"
#include "platform/StaticRegistry.h"

namespace nextstop {

// --- descriptions ------------------------------------------------------------------------

class FieldInfo {
public:
    FieldInfo(std::string name, std::string kind) : name(std::move(name)), kind(std::move(kind)) {}
    virtual ~FieldInfo() = default;
    virtual void read(Component& c, const Json& j, const RefResolver& r) const = 0;
    virtual Value inspect(const Component& c) const = 0;
    virtual void copy(const Component& from, Component& to, const RefRemap& m) const = 0;

    const std::string name;
    const std::string kind;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;                            // no argument
    std::function<void(Component&, const std::string&)> callWithText; // one text argument
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isBehaviour = false;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<std::unique_ptr<FieldInfo>> fields;       // stored in files, copied
    std::vector<std::unique_ptr<FieldInfo>> properties;   // computed, console only
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view n) const;
    const FieldInfo* property(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

namespace detail {
template <class T, class C, class F>
class MemberField final : public FieldInfo {
public:
    using Changed = void (C::*)();
    MemberField(std::string name, F C::*member, Changed changed = nullptr)
        : FieldInfo(std::move(name), FieldCodec<F>::kind()), member_(member), changed_(changed) {}
    void read(Component& c, const Json& j, const RefResolver& r) const override {
        FieldCodec<F>::read(get(c), j, r);
        told(c);
    }
    Value inspect(const Component& c) const override {
        return FieldCodec<F>::inspect(get(const_cast<Component&>(c)));
    }
    void copy(const Component& from, Component& to, const RefRemap& m) const override {
        F& dst = get(to);
        const F& src = get(const_cast<Component&>(from));
        if constexpr (requires { FieldCodec<F>::assign(dst, src); })
            FieldCodec<F>::assign(dst, src);
        else
            dst = src;
        if constexpr (requires { FieldCodec<F>::remap(dst, m); }) FieldCodec<F>::remap(dst, m);
        told(to);
    }

private:
    F& get(Component& c) const { return static_cast<C&>(static_cast<T&>(c)).*member_; }
    void told(Component& c) const {
        if (changed_) (static_cast<C&>(static_cast<T&>(c)).*changed_)();
    }
    F C::*member_;
    Changed changed_;
};
// A value computed by a getter, with an optional setter: `isPlaying`, `velocity`.
template <class T, class C, class R>
class PropertyField final : public FieldInfo {
public:
    using Getter = R (C::*)() const;
    using Setter = void (C::*)(R);
    PropertyField(std::string name, Getter get, Setter set)
        : FieldInfo(std::move(name), FieldCodec<std::decay_t<R>>::kind()), get_(get), set_(set) {}
    void read(Component& c, const Json& j, const RefResolver& r) const override {
        if (!set_) throw FieldError(name + " is read-only");
        std::decay_t<R> v{};
        FieldCodec<std::decay_t<R>>::read(v, j, r);
        (static_cast<C&>(static_cast<T&>(c)).*set_)(v);
    }
    Value inspect(const Component& c) const override {
        return FieldCodec<std::decay_t<R>>::inspect((static_cast<const C&>(static_cast<const T&>(c)).*get_)());
    }
    // Computed state is not part of a template; copies start from their fields.
    void copy(const Component&, Component&, const RefRemap&) const override {}

private:
    Getter get_;
    Setter set_;
};
}  // namespace detail

template <class T>
class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class F, class C>
        requires std::is_base_of_v<C, T>
    void field(const char* name, F C::*member) {
        info_.fields.push_back(std::make_unique<detail::MemberField<T, C, F>>(name, member));
    }
    // A field the class works something out from: `changed` runs after every write by name.
    template <class F, class C>
        requires std::is_base_of_v<C, T>
    void field(const char* name, F C::*member, void (C::*changed)()) {
        info_.fields.push_back(std::make_unique<detail::MemberField<T, C, F>>(name, member, changed));
    }
    // A class-wide flag (`static inline` member), read and set by name on the console and
    // put back to its start value by StaticRegistry::restoreAll().
    template <class F>
    void staticField(const char* name, F* member) {
        StaticRegistry::add(info_.name, name, member);
    }
    // Shown by the console and settable there when a setter is given; not stored in files.
    template <class C, class R>
        requires std::is_base_of_v<C, T>
    void property(const char* name, R (C::*get)() const, void (C::*set)(R) = nullptr) {
        info_.properties.push_back(std::make_unique<detail::PropertyField<T, C, R>>(name, get, set));
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    void method(const char* name, void (C::*m)()) {
        methodSlot(name).call = [m](Component& c) { (static_cast<T&>(c).*m)(); };
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    void method(const char* name, void (C::*m)(const std::string&)) {
        methodSlot(name).callWithText = [m](Component& c, const std::string& s) {
            (static_cast<T&>(c).*m)(s);
        };
    }
    // A routine called by name is started on its own behaviour.
    template <class C>
        requires std::is_base_of_v<C, T>
    void method(const char* name, Routine (C::*m)()) {
        methodSlot(name).call = [m](Component& c) {
            auto& self = static_cast<T&>(c);
            self.StartCoroutine((self.*m)());
        };
    }
    // Takes in everything a base class describes.
    template <class B>
        requires std::is_base_of_v<B, T>
    void base() {
        // The base's accessors cast to B, which every T is.
        Describe<B> d(info_);
        B::describe(d);
    }

private:
    template <class>
    friend class Describe;
    MethodInfo& methodSlot(const char* name) {
        for (auto& m : info_.methods)
            if (m.name == name) return m;
        info_.methods.push_back(MethodInfo{name, {}, {}});
        return info_.methods.back();
    }
    TypeInfo& info_;
};

class Behaviour;

// Every described class, by name and by C++ type.
class TypeRegistry {
public:
    // Registering a class again returns its first description.
    template <class T>
    static const TypeInfo& add(const char* name) {
        if (const TypeInfo* known = find(std::type_index(typeid(T)))) return *known;
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->isBehaviour = std::is_base_of_v<Behaviour, T>;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->create = [] { return std::make_unique<T>(); };
        Describe<T> d(*info);
        T::describe(d);
        return store(std::move(info));
    }
    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* find(std::type_index type);
    static std::vector<const TypeInfo*> all();

private:
    static const TypeInfo& store(std::unique_ptr<TypeInfo> info);
};

}  // namespace nextstop
