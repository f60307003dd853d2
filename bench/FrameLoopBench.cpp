// The frame loop's own cost: 1,000 objects with a behaviour each, and 10,000 delayed calls
// waiting in the scheduler, no physics contacts and no drawing.

#include <benchmark/benchmark.h>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/World.h"

using namespace nextstop;

namespace {
class Spinner : public Behaviour {
public:
    void Update() override { gameObject().Rotate(Vector3::up(), 1.f); }
    void Ping() { ++pings; }
    int pings = 0;
    static void describe(Describe<Spinner>& d) {
        d.base<Behaviour>();
        d.method("Ping", &Spinner::Ping);
    }
};

void BM_FrameWithPendingCalls(benchmark::State& state) {
    TypeRegistry::add<Spinner>("Spinner");
    World world;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i)
        spinners.push_back(world.CreateGameObject("o" + std::to_string(i))->AddComponent<Spinner>());
    // Far in the future: they wait in the heap the whole run, as long countdowns do.
    for (int i = 0; i < state.range(0); ++i) spinners[i % 1000]->Invoke("Ping", 1e6f + i);
    // A steady trickle that does fall due: one call per frame.
    spinners[0]->InvokeRepeating("Ping", 0.f, 1.f / 60.f);
    for (auto _ : state) world.Frame(1.f / 60.f);
    state.counters["pending"] = static_cast<double>(world.scheduler().pending());
}
// With none and with 10,000 pending calls: the difference is what the waiting calls cost.
BENCHMARK(BM_FrameWithPendingCalls)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_InvokeScheduleAndRun(benchmark::State& state) {
    TypeRegistry::add<Spinner>("Spinner");
    World world;
    auto* s = world.CreateGameObject("o")->AddComponent<Spinner>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) s->Invoke("Ping", 0.f);
        world.Frame(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_InvokeScheduleAndRun)->Unit(benchmark::kMicrosecond);
}  // namespace
