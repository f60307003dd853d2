#pragma once
// Small physics scenes built in code, and a behaviour that writes down the trigger events it
// hears, for the physics tests.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Reflection.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop::testing {

// Every trigger event heard, in order: "Hearer enter Collider".
struct TriggerLog {
    static inline std::vector<std::string> lines;
    static inline std::map<const Collider*, std::string> labels;  // colliders not named by their object

    static std::string label(const Collider& c) {
        auto it = labels.find(&c);
        return it == labels.end() ? c.gameObject().name : it->second;
    }
    static void clear() {
        lines.clear();
        labels.clear();
    }
};

class TriggerProbe : public Behaviour {
public:
    void OnTriggerEnter(Collider& c) override { TriggerLog::lines.push_back(gameObject().name + " enter " + TriggerLog::label(c)); }
    void OnTriggerExit(Collider& c) override { TriggerLog::lines.push_back(gameObject().name + " exit " + TriggerLog::label(c)); }
    static void describe(Describe<TriggerProbe>& d) { d.base<Behaviour>(); }
};

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() {
        TypeRegistry::add<Rigidbody>("Rigidbody");
        TypeRegistry::add<BoxCollider>("BoxCollider");
        TypeRegistry::add<SphereCollider>("SphereCollider");
        TypeRegistry::add<CapsuleCollider>("CapsuleCollider");
        TypeRegistry::add<TriggerProbe>("TriggerProbe");
        TriggerLog::clear();
        Log::Reset();
    }
    ~PhysicsScene() override { TriggerLog::clear(); }

    GameObject* object(const char* name, Vector3 position, GameObject* parent = nullptr) {
        GameObject* o = world.CreateGameObject(name, parent);
        o->setPosition(position);
        return o;
    }
    static BoxCollider* box(GameObject* o, Vector3 size, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    static SphereCollider* sphere(GameObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    // A trigger box that writes down what it hears.
    GameObject* triggerBox(const char* name, Vector3 position, Vector3 size) {
        GameObject* o = object(name, position);
        box(o, size, true);
        o->AddComponent<TriggerProbe>();
        return o;
    }
    // A solid box with no rigidbody, moved only by setting its position.
    GameObject* plainBox(const char* name, Vector3 position, Vector3 size = Vector3::one()) {
        GameObject* o = object(name, position);
        box(o, size);
        o->AddComponent<TriggerProbe>();
        return o;
    }

    void frames(int count, float dt = 1.f / 60.f) {
        for (int i = 0; i < count; ++i) world.Frame(dt);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }

    World world;
};

}  // namespace nextstop::testing
