#pragma once
// Small components for scene-file tests: one of every field kind files carry, a component
// reference, a computed property, a field whose codec checks a named method on another
// object (as button bindings do), and a class that cannot be made by name.

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Reflection.h"

namespace nextstop::contenttest {

// Behaviours record "label@objectName" here when they wake.
inline std::vector<std::string>& awakened() {
    static std::vector<std::string> log;
    return log;
}

class ContentMarker : public Component {
public:
    std::string note;
    static void describe(Describe<ContentMarker>& d) { d.field("note", &ContentMarker::note); }
};

class ContentCrate : public Behaviour {
public:
    std::string label;
    int32_t count = 0;
    float weight = 1.f;
    Vector3 offset;
    Color tint;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> targets;
    Ref<ContentCrate> partner;
    Ref<ContentMarker> marker;

    void Awake() override { awakened().push_back(label + "@" + gameObject().name); }
    void Shake() { ++count; }
    bool heavy() const { return weight > 10.f; }

    static void describe(Describe<ContentCrate>& d) {
        d.base<Behaviour>();
        d.field("label", &ContentCrate::label);
        d.field("count", &ContentCrate::count);
        d.field("weight", &ContentCrate::weight);
        d.field("offset", &ContentCrate::offset);
        d.field("tint", &ContentCrate::tint);
        d.field("target", &ContentCrate::target);
        d.field("targets", &ContentCrate::targets);
        d.field("partner", &ContentCrate::partner);
        d.field("marker", &ContentCrate::marker);
        d.property("heavy", &ContentCrate::heavy);
        d.method("Shake", &ContentCrate::Shake);
    }
};

// {"target": "#id", "method": "Shake"}: the target must carry a component with that method.
struct ContentCall {
    Ref<GameObject> target;
    std::string method;
};

class ContentCaller : public Component {
public:
    std::vector<ContentCall> calls;
    static void describe(Describe<ContentCaller>& d) { d.field("calls", &ContentCaller::calls); }
};

class ContentAbstract : public Component {
public:
    virtual void mustOverride() = 0;
    static void describe(Describe<ContentAbstract>&) {}
};

inline void registerProbes() {
    TypeRegistry::add<ContentMarker>("ContentMarker");
    TypeRegistry::add<ContentCrate>("ContentCrate");
    TypeRegistry::add<ContentCaller>("ContentCaller");
    TypeRegistry::add<ContentAbstract>("ContentAbstract");
}

}  // namespace nextstop::contenttest

namespace nextstop {

template <>
struct FieldCodec<contenttest::ContentCall> {
    static std::string kind() { return "call"; }
    static void read(contenttest::ContentCall& f, const Json& j, const RefResolver& r) {
        if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
            throw FieldError("expected {\"target\": \"#id\", \"method\": \"Name\"}, got " + j.dump());
        GameObject* target = resolveObjectRef(j["target"], r);
        const std::string method = j["method"].get<std::string>();
        if (target) {
            bool found = false;
            for (auto& c : target->components())
                if (const TypeInfo* t = c->typeInfo(); t && t->method(method)) found = true;
            if (!found)
                throw FieldError("object \"" + target->name + "\" has no method \"" + method + "\"");
        }
        f.target = target;
        f.method = method;
    }
    static Value inspect(const contenttest::ContentCall& f) { return Value::of(f.method); }
};

}  // namespace nextstop
