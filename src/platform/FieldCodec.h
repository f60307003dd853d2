#pragma once
// How a field's value is read from JSON, shown on the console and re-pointed in copies: one
// FieldCodec per field type. The basic kinds are here; custom types specialise it next to
// their own declaration.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/JsonFile.h"
#include "platform/Math.h"
#include "platform/Ref.h"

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
        if (!j.is_boolean()) throw FieldError("expected true or false, got " + shortJson(j));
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
        if (!j.is_number()) throw FieldError("expected a number, got " + shortJson(j));
        f = j.get<float>();
    }
    static Value inspect(const float& f) { return Value::of(f); }
};

template <>
struct FieldCodec<std::string> {
    static std::string kind() { return "string"; }
    static void read(std::string& f, const Json& j, const RefResolver&) {
        if (!j.is_string()) throw FieldError("expected a text, got " + shortJson(j));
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
        if (!j.is_array()) throw FieldError("expected a list, got " + shortJson(j));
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

}  // namespace nextstop
