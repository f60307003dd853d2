/*
 * Turns JSON into field values and keeps the table of described classes. The codecs check a
 * value's shape first and throw FieldError on a mismatch, so a failed read leaves the field as it
 * was. TypeRegistry::add() fills a TypeInfo through describe() and hands it to store(); from then
 * on it is found by name or C++ type, and its members are looked up by name.
 */
#include "platform/Reflection.h"

#include <cmath>
#include <limits>

#include "platform/JsonFile.h"

namespace nextstop {

void FieldCodec<int32_t>::read(int32_t& f, const Json& j, const RefResolver&) {
    // is_number_integer() is true for unsigned numbers too, so this test has to come first.
    if (j.is_number_unsigned()) {
        // Read as signed, the largest of these would wrap round to small negatives.
        if (j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            f = static_cast<int32_t>(j.get<uint64_t>());
            return;
        }
    } else if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
            f = static_cast<int32_t>(v);
            return;
        }
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        // Whole floats are accepted: 3.0 reads as 3, while 3.5 is refused. NaN fails the first
        // comparison and infinity the second.
        if (std::floor(d) == d && std::fabs(d) <= 2147483647.0) {
            f = static_cast<int32_t>(d);
            return;
        }
    }
    throw FieldError("expected a 32-bit integer, got " + shortJson(j));
}

namespace {
std::array<float, 4> numbers(const Json& j, size_t minCount, size_t maxCount, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        throw FieldError(std::string("expected ") + what + ", got " + shortJson(j));
    // The last default serves as alpha: the colour [1, 0, 0] comes out as 1, 0, 0, 1. Vectors and
    // Euler angles ignore it.
    std::array<float, 4> out{0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw FieldError(std::string("expected ") + what + ", got " + shortJson(j));
        out[i] = j[i].get<float>();
    }
    return out;
}

// Prints -0 and float noise as a reader expects: 90 rather than 89.99999.
float tidy(float v) {
    float r = std::round(v * 1e4f) / 1e4f;
    // -0.00001 rounds to -0, which equals 0 and is replaced by plain 0.
    return r == 0.f ? 0.f : r;
}
}  // namespace

void FieldCodec<Vector3>::read(Vector3& f, const Json& j, const RefResolver&) {
    auto n = numbers(j, 3, 3, "[x, y, z]");
    f = {n[0], n[1], n[2]};
}

void FieldCodec<Vector2>::read(Vector2& f, const Json& j, const RefResolver&) {
    auto n = numbers(j, 2, 2, "[x, y]");
    f = {n[0], n[1]};
}

void FieldCodec<Quaternion>::read(Quaternion& f, const Json& j, const RefResolver&) {
    auto n = numbers(j, 3, 3, "Euler degrees [x, y, z]");
    f = Quaternion::Euler(n[0], n[1], n[2]);
}

Value FieldCodec<Quaternion>::inspect(const Quaternion& f) {
    Vector3 e = f.eulerAngles();
    return Value::of(Json::array({tidy(e.x), tidy(e.y), tidy(e.z)}));
}

void FieldCodec<Color>::read(Color& f, const Json& j, const RefResolver&) {
    auto n = numbers(j, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
    f = {n[0], n[1], n[2], n[3]};
}

GameObject* resolveObjectRef(const Json& j, const RefResolver& r) {
    // Null is a valid, empty reference; only strings reach the resolver.
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw FieldError("expected a reference, got " + shortJson(j));
    return r.resolve(j.get<std::string>());
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f->name == n) return f.get();
    return nullptr;
}

const FieldInfo* TypeInfo::property(std::string_view n) const {
    for (auto& f : properties)
        if (f->name == n) return f.get();
    return nullptr;
}

// The result points into the methods vector, and ScheduledEntry keeps such pointers, so adding a
// method to a stored type could leave them dangling.
const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

namespace {
struct Registry {
    // Held by pointer so that a TypeInfo keeps its address when the vector grows; both maps rely
    // on that.
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};
Registry& registry() {
    // Built on first use, so classes can register during static initialisation in whatever order.
    static Registry r;
    return r;
}
}  // namespace

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto& r = registry();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
    auto& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (auto& t : registry().types) out.push_back(t.get());
    return out;
}

const TypeInfo& TypeRegistry::store(std::unique_ptr<TypeInfo> info) {
    auto& r = registry();
    const TypeInfo* raw = info.get();
    // A second type under the same name takes over the name lookup, while both stay reachable by
    // type.
    r.byName[raw->name] = raw;
    r.byType.emplace(raw->type, raw);
    r.types.push_back(std::move(info));
    return *raw;
}

}  // namespace nextstop
