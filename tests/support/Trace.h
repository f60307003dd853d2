#pragma once
// A behaviour that writes every moment it gets into one shared trace, so a test can read the
// order in which the world called things.

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace nextstop::testing {

inline std::vector<std::string>& trace() {
    static std::vector<std::string> t;
    return t;
}

class Tracer : public Behaviour {
public:
    std::string label;
    int ticks = 0;
    Ref<GameObject> other;
    std::vector<Ref<GameObject>> others;

    void Awake() override { note("Awake"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void OnEnable() override { note("OnEnable"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void Tick() { ++ticks; note("Tick"); }
    void Say(const std::string& text) { note("Say " + text); }
    Routine Wait();
    Routine WaitRealtime();

    void note(const std::string& moment) { trace().push_back(label + ":" + moment); }

    static void describe(Describe<Tracer>& d) {
        d.base<Behaviour>();
        d.field("label", &Tracer::label);
        d.field("ticks", &Tracer::ticks);
        d.field("other", &Tracer::other);
        d.field("others", &Tracer::others);
        d.method("Tick", &Tracer::Tick);
        d.method("Say", &Tracer::Say);
        d.method("Wait", &Tracer::Wait);
    }
};

inline Routine Tracer::Wait() {
    note("wait begins");
    co_await WaitForSeconds{1.f};
    note("wait ends");
}

inline Routine Tracer::WaitRealtime() {
    co_await WaitForSecondsRealtime{1.f};
    note("realtime done");
}

// Moments only from a tracer with this label, in order.
inline std::vector<std::string> traceOf(const std::string& label) {
    std::vector<std::string> out;
    for (auto& line : trace())
        if (line.rfind(label + ":", 0) == 0) out.push_back(line.substr(label.size() + 1));
    return out;
}

inline Tracer* addTracer(GameObject* o, const std::string& label) {
    TypeRegistry::add<Tracer>("Tracer");
    auto* t = o->AddComponent<Tracer>();
    t->label = label;
    return t;
}

}  // namespace nextstop::testing

namespace nextstop::testing {

// An object with a tracer, its label set before the world runs Awake on it.
inline GameObject* tracedObject(World& world, const std::string& name, bool active = true,
                                GameObject* parent = nullptr) {
    TypeRegistry::add<Tracer>("Tracer");
    auto staged = world.makeStaged(name);
    GameObject* o = staged.get();
    o->AddComponent<Tracer>()->label = name;
    o->SetActive(active);
    if (parent) o->SetParent(parent, false);
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(staged));
    world.adopt(std::move(one));
    return o;
}

inline Tracer* tracerOf(GameObject* o) { return o->GetComponent<Tracer>(); }

}  // namespace nextstop::testing
