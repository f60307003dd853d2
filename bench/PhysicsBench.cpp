// One physics step of a level-sized scene: static road pieces, trigger zones along the road,
// a few dynamic bodies resting on the ground, one of them carrying a trigger of its own.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

using namespace nextstop;

namespace {
void BM_PhysicsStep(benchmark::State& state) {
    const int statics = static_cast<int>(state.range(0));
    World world;
    GameObject* ground = world.CreateGameObject("Ground");
    ground->AddComponent<BoxCollider>()->size = {1000, 1, 1000};
    for (int i = 0; i < statics; ++i) {
        GameObject* o = world.CreateGameObject("Kerb" + std::to_string(i));
        o->setPosition({static_cast<float>(i % 50) * 4.f, 1, static_cast<float>(i / 50) * 4.f});
        o->AddComponent<BoxCollider>();
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* o = world.CreateGameObject("Stop" + std::to_string(i));
        o->setPosition({static_cast<float>(i) * 10.f, 1, -10});
        auto* c = o->AddComponent<BoxCollider>();
        c->size = {4, 2, 4};
        c->isTrigger = true;
    }
    for (int i = 0; i < 10; ++i) {
        GameObject* o = world.CreateGameObject("Crate" + std::to_string(i));
        o->setPosition({static_cast<float>(i) * 3.f, 1.f, -20});
        o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>();
        if (i == 0) {
            GameObject* door = world.CreateGameObject("Door", o);
            auto* d = door->AddComponent<BoxCollider>();
            d->center = {0, 0, 2};
            d->isTrigger = true;
        }
    }
    for (int i = 0; i < 120; ++i) world.physics().simulate(1.f / 60.f);  // settle
    for (auto _ : state) world.physics().simulate(1.f / 60.f);
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A solid world of houses, trunks and lamps that never move, and one bus driving past them:
// a step should cost about the same whatever the number of static colliders standing still.
void BM_PhysicsStepSolidWorld(benchmark::State& state) {
    const int statics = static_cast<int>(state.range(0));
    World world;
    GameObject* ground = world.CreateGameObject("Ground");
    ground->setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {4000, 1, 4000};
    for (int i = 0; i < statics; ++i) {
        GameObject* o = world.CreateGameObject("House" + std::to_string(i));
        o->setPosition({20.f + static_cast<float>(i % 60) * 12.f, 3, static_cast<float>(i / 60) * 12.f});
        o->AddComponent<BoxCollider>()->size = {8, 6, 8};
    }
    GameObject* bus = world.CreateGameObject("Bus");
    bus->setPosition({0, 1.7f, -1000});
    auto* shape = bus->AddComponent<BoxCollider>();
    shape->size = {2.5f, 2.4f, 11.5f};
    auto* body = bus->AddComponent<Rigidbody>();
    body->mass = 12000;
    for (int i = 0; i < 60; ++i) world.physics().simulate(1.f / 60.f);  // settle on the ground
    for (auto _ : state) {
        body->setVelocity({0, 0, 14});  // along a road clear of the houses, at top speed
        world.physics().simulate(1.f / 60.f);
    }
    state.counters["statics"] = statics;
}
BENCHMARK(BM_PhysicsStepSolidWorld)->Arg(0)->Arg(1000)->Arg(3000)->Unit(benchmark::kNanosecond);
}  // namespace
