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

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace nextstop {

using Json = nlohmann::json;

// A field value that does not fit its field; the message says what was wrong with it.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

// Turns reference texts into objects: "#id" in scene files, "@Name" in the console.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // The object named by `text`; throws FieldError when it names nothing.
    virtual GameObject* resolve(const std::string& text) const = 0;
};

// For values that may hold no references at all (catalogues, animation keys).
class NoReferences final : public RefResolver {
public:
    GameObject* resolve(const std::string& text) const override {
        throw FieldError("no references here, got \"" + text + "\"");
    }
};

// A field value as the console sees it: plain JSON, a list, or a link to an object.
struct Value {
    enum class Kind { Plain, List, Link } kind = Kind::Plain;
    Json plain;
    std::vector<Value> list;
    GameObject* object = nullptr;    // Link: the object, nullptr for an empty reference
    Component* component = nullptr;  // Link to a component: the component itself

    static Value of(Json j) { Value v; v.plain = std::move(j); return v; }
    static Value link(GameObject* o, Component* c = nullptr) {
        Value v; v.kind = Kind::Link; v.object = o; v.component = c; return v;
    }
};

template <class F, class Enable = void>
struct FieldCodec;  // specialised per field type below and next to custom types

// --- codecs for the basic kinds ----------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static std::string kind() { return "bool"; }
    static void read(bool& f, const Json& j, const RefResolver&) {
        if (!j.is_boolean()) throw FieldError("expected true or false, got " + j.dump());
        f = j.get<bool>();
    }
    static Value inspect(const bool& f) { return Value::of(f); }
};

template <>
struct FieldCodec<int32_t> {
    static std::string kind() { return "int"; }
    static void read(int32_t& f, const Json& j, const RefResolver&);
    static Value inspect(const int32_t& f) { return Value::of(f); }
};

template <>
struct FieldCodec<float> {
    static std::string kind() { return "float"; }
    static void read(float& f, const Json& j, const RefResolver&) {
        if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
        f = j.get<float>();
    }
    static Value inspect(const float& f) { return Value::of(f); }
};

template <>
struct FieldCodec<std::string> {
    static std::string kind() { return "string"; }
    static void read(std::string& f, const Json& j, const RefResolver&) {
        if (!j.is_string()) throw FieldError("expected a text, got " + j.dump());
        f = j.get<std::string>();
    }
    static Value inspect(const std::string& f) { return Value::of(f); }
};

template <>
struct FieldCodec<Vector3> {
    static std::string kind() { return "vector3"; }
    static void read(Vector3& f, const Json& j, const RefResolver&);
    static Value inspect(const Vector3& f) { return Value::of(Json::array({f.x, f.y, f.z})); }
};

template <>
struct FieldCodec<Vector2> {
    static std::string kind() { return "vector2"; }
    static void read(Vector2& f, const Json& j, const RefResolver&);
    static Value inspect(const Vector2& f) { return Value::of(Json::array({f.x, f.y})); }
};

// Rotations are Euler degrees in files and on the console.
template <>
struct FieldCodec<Quaternion> {
    static std::string kind() { return "rotation"; }
    static void read(Quaternion& f, const Json& j, const RefResolver& r);
    static Value inspect(const Quaternion& f);
};

template <>
struct FieldCodec<Color> {
    static std::string kind() { return "color"; }
    static void read(Color& f, const Json& j, const RefResolver&);
    static Value inspect(const Color& f) { return Value::of(Json::array({f.r, f.g, f.b, f.a})); }
};

template <>
struct FieldCodec<EnabledFlag> {
    static std::string kind() { return "bool"; }
    static void read(EnabledFlag& f, const Json& j, const RefResolver& r) {
        bool b = true;
        FieldCodec<bool>::read(b, j, r);
        f = b;
    }
    static Value inspect(const EnabledFlag& f) { return Value::of(static_cast<bool>(f)); }
    static void assign(EnabledFlag& to, const EnabledFlag& from) { to.assignQuietly(from); }
};

GameObject* resolveObjectRef(const Json& j, const RefResolver& r);  // null JSON -> nullptr

template <>
struct FieldCodec<Ref<GameObject>> {
    static std::string kind() { return "object"; }
    static void read(Ref<GameObject>& f, const Json& j, const RefResolver& r) {
        f = resolveObjectRef(j, r);
    }
    static Value inspect(const Ref<GameObject>& f) { return Value::link(f.get()); }
    static void remap(Ref<GameObject>& f, const RefRemap& m) {
        if (auto it = m.find(f.get()); it != m.end()) f = static_cast<GameObject*>(it->second);
    }
};

// A reference to a component: written as the id of the object that carries it.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static std::string kind() { return "component"; }
    static void read(Ref<C>& f, const Json& j, const RefResolver& r) {
        GameObject* o = resolveObjectRef(j, r);
        if (!o) { f = nullptr; return; }
        C* c = o->GetComponent<C>();
        if (!c) throw FieldError("object \"" + o->name + "\" has no component of the needed type");
        f = c;
    }
    static Value inspect(const Ref<C>& f) {
        C* c = f.get();
        return Value::link(c ? &c->gameObject() : nullptr, c);
    }
    static void remap(Ref<C>& f, const RefRemap& m) {
        if (auto it = m.find(f.get()); it != m.end()) f = static_cast<C*>(it->second);
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static std::string kind() { return "list of " + FieldCodec<E>::kind(); }
    static void read(std::vector<E>& f, const Json& j, const RefResolver& r) {
        if (!j.is_array()) throw FieldError("expected a list, got " + j.dump());
        std::vector<E> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<E>::read(out[i], j[i], r);
            } catch (const FieldError& e) {
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
        f = std::move(out);
    }
    static Value inspect(const std::vector<E>& f) {
        Value v;
        v.kind = Value::Kind::List;
        for (auto& e : f) v.list.push_back(FieldCodec<E>::inspect(e));
        return v;
    }
    static void remap(std::vector<E>& f, const RefRemap& m) {
        if constexpr (requires(E& e) { FieldCodec<E>::remap(e, m); })
            for (auto& e : f) FieldCodec<E>::remap(e, m);
    }
};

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
    MemberField(std::string name, F C::*member)
        : FieldInfo(std::move(name), FieldCodec<F>::kind()), member_(member) {}
    void read(Component& c, const Json& j, const RefResolver& r) const override {
        FieldCodec<F>::read(get(c), j, r);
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
    }

private:
    F& get(Component& c) const { return static_cast<C&>(static_cast<T&>(c)).*member_; }
    F C::*member_;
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
