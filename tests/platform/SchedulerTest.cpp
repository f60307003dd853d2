/*
 * Drives a World by hand in frames of 1/60 second and checks when its delayed calls and coroutines
 * run. The first fixture schedules calls by method name on a traced component and counts its
 * ticks; the second starts coroutines that note each step. Both read the results from a shared
 * trace, which also records each Update, so the order within a frame can be checked too. Trace,
 * Log and Time are global: the set-ups run one frame and then empty the trace, so a test sees only
 * what it caused itself.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/Trace.h"

using namespace nextstop;
using namespace nextstop::testing;

namespace {

constexpr float kFrame = 1.f / 60.f;

// One object labelled "t" in a world of its own. The frame in SetUp gets its first-frame notes out
// of the way before the trace is emptied a second time.
class Calls : public ::testing::Test {
protected:
    void SetUp() override {
        trace().clear();
        Log::Reset();
        tracer = tracerOf(tracedObject(world, "t"));
        world.Frame(kFrame);
        trace().clear();
    }
    // Counts unscaled time, so the loop also ends while timeScale is 0. The microsecond taken off
    // keeps rounding in the summed frame times from adding a frame: 3 seconds are 180 frames, not
    // 181.
    void runFor(double seconds) {
        double end = Time::unscaledTime + seconds - 1e-6;
        while (Time::unscaledTime < end) world.Frame(kFrame);
    }
    int ticks() const { return tracer->ticks; }
    World world;
    Tracer* tracer = nullptr;
};

TEST_F(Calls, InvokeRunsOnceAfterItsDelayInScaledTime) {
    tracer->Invoke("Tick", 0.5f);
    EXPECT_TRUE(tracer->IsInvoking("Tick"));
    // 0.45 s is 27 frames, still short of the 0.5 s delay; the next 0.1 s adds 6 frames and passes
    // it. The last 2 seconds show that the call does not repeat.
    runFor(0.45);
    EXPECT_EQ(ticks(), 0);
    runFor(0.1);
    EXPECT_EQ(ticks(), 1);
    EXPECT_FALSE(tracer->IsInvoking());
    runFor(2);
    EXPECT_EQ(ticks(), 1);
}

TEST_F(Calls, RepeatingCallsKeepTheirRhythmWithoutDrift) {
    tracer->InvokeRepeating("Tick", 2.f, 2.5f);
    // Due at 2, 4.5, 7, 9.5 ... after the call; at 60 fps the frame error never accumulates.
    struct Case { double until; int ticks; } cases[] = {{1.9, 0}, {2.1, 1}, {4.4, 1}, {4.6, 2}, {9.6, 4},
                                                       {99.6, 40}};
    // The clock is global and SetUp has already run a frame, so due times are measured from here.
    // Nothing advances time between the scheduling call and this line.
    double start = Time::time;
    // The cases share one run, so their times must rise. The last expects 40 ticks because number
    // 40 is due at 2 + 39 * 2.5 = 99.5; rescheduling from the frame that ran each tick could lose
    // up to a frame per round and miss the 0.1 s margin.
    for (auto c : cases) {
        while (Time::time - start < c.until) world.Frame(kFrame);
        EXPECT_EQ(ticks(), c.ticks) << "at " << c.until;
    }
    EXPECT_TRUE(tracer->IsInvoking("Tick"));
}

TEST_F(Calls, CancelInvokeStopsPendingAndRepeatingCalls) {
    tracer->InvokeRepeating("Tick", 0.1f, 0.1f);
    tracer->Invoke("Tick", 0.3f);
    // After 0.15 s only the repeat's first tick has come. Its next one, at 0.2, and the single
    // call at 0.3 are both pending, and one cancel by name must drop both.
    runFor(0.15);
    EXPECT_EQ(ticks(), 1);
    tracer->CancelInvoke("Tick");
    EXPECT_FALSE(tracer->IsInvoking("Tick"));
    runFor(1);
    EXPECT_EQ(ticks(), 1);
    // A fresh call after cancelling is honoured.
    tracer->Invoke("Tick", 0.1f);
    runFor(0.2);
    EXPECT_EQ(ticks(), 2);
}

TEST_F(Calls, ScaledCallsAndWaitsStandStillAtTimeScaleZeroWhileUpdateAndRealtimeWaitsGoOn) {
    tracer->Invoke("Tick", 0.5f);
    tracer->StartCoroutine(tracer->Wait());
    tracer->StartCoroutine(tracer->WaitRealtime());
    // Set after the call and both coroutines are started, so they are already waiting when scaled
    // time stops.
    Time::timeScale = 0;
    trace().clear();
    runFor(3);
    EXPECT_EQ(ticks(), 0);
    auto seen = traceOf("t");
    // Updates go on at one per frame: 3 s * 60 = 180.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Update"), 180);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "realtime done"), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "wait ends"), seen.end());

    Time::timeScale = 1;
    // 62 frames of scaled time, well past the 0.5 s the call still had to wait, since none of its
    // delay passed during the pause.
    runFor(1.02);
    EXPECT_EQ(ticks(), 1);
    seen = traceOf("t");
    EXPECT_NE(std::find(seen.begin(), seen.end(), "wait ends"), seen.end());
}

TEST_F(Calls, CallsRunWhileTheObjectIsInactiveAndAreDroppedWhenItIsDestroyed) {
    tracer->Invoke("Tick", 0.1f);
    tracer->gameObject().SetActive(false);
    runFor(0.2);
    EXPECT_EQ(ticks(), 1);

    tracer->gameObject().SetActive(true);
    tracer->InvokeRepeating("Tick", 0.1f, 0.1f);
    world.Destroy(&tracer->gameObject());
    // Destruction completes at the end of this frame, so tracer must not be read afterwards. That
    // is why the checks below look at the world and not at the tick count.
    world.Frame(kFrame);
    EXPECT_NO_FATAL_FAILURE(runFor(1));
    EXPECT_EQ(world.objects().size(), 0u);
}

TEST_F(Calls, UnknownMethodIsLoggedAtTheCallAndSchedulesNothing) {
    tracer->Invoke("NoSuchThing", 0.1f);
    // The method exists, but a repeat interval of 0 would be due again at the same moment without
    // end, so it is refused as well.
    tracer->InvokeRepeating("Tick", 1.f, 0.f);
    auto lines = Log::Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "error: Invoke: Tracer has no method \"NoSuchThing\"");
    EXPECT_NE(lines[1].find("must be above 0"), std::string::npos);
    EXPECT_FALSE(tracer->IsInvoking());
    EXPECT_EQ(world.scheduler().pending(), 0u);
}

// All delays are shorter than one frame, so a single frame has to put the calls in order. Ordering
// by due time gives t (0.005), u (0.005), u (0.01), although the 0.01 call was scheduled first;
// the tie at 0.005 goes to the one scheduled earlier.
TEST_F(Calls, DueCallsRunMostOverdueFirstThenInSchedulingOrder) {
    GameObject* other = tracedObject(world, "u");
    world.Frame(kFrame);
    trace().clear();
    tracerOf(other)->Invoke("Tick", 0.01f);
    tracer->Invoke("Tick", 0.005f);
    tracer->Invoke("Say", 0.f);  // unknown with no argument: only Say(text) exists
    tracerOf(other)->Invoke("Tick", 0.005f);
    Log::Take();
    world.Frame(kFrame);
    EXPECT_EQ(trace(), (std::vector<std::string>{"t:Update", "u:Update", "t:Tick", "u:Tick", "u:Tick"}));
}

class RoutineOwner : public Tracer {
public:
    Routine Steps() {
        note("step 0");
        co_await NextFrame{};
        note("step 1");
        co_await WaitForSeconds{0.001f};  // shorter than a frame: ends at the next frame
        note("step 2");
        co_await WaitForSeconds{1.f};
        note("step 3");
    }
    // Stops its own routine while the body is still running. The body carries on to the next
    // co_await and must not be resumed from there.
    Routine StopsItself() {
        note("before stop");
        StopAllCoroutines();
        co_await NextFrame{};
        note("never");
    }
    // Passing on the base description lets methods of Tracer, such as "Wait", be found by name on
    // this type.
    static void describe(Describe<RoutineOwner>& d) { d.base<Tracer>(); }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        trace().clear();
        TypeRegistry::add<RoutineOwner>("RoutineOwner");
        o = world.CreateGameObject("r");
        owner = o->AddComponent<RoutineOwner>();
        owner->label = "r";
        world.Frame(kFrame);
        trace().clear();
    }
    // Leaves out the Update notes that come with each frame, so that only coroutine notes are
    // compared.
    std::vector<std::string> steps() {
        std::vector<std::string> out;
        for (auto& s : traceOf("r"))
            if (s != "Update") out.push_back(s);
        return out;
    }
    World world;
    GameObject* o = nullptr;
    RoutineOwner* owner = nullptr;
};

TEST_F(Routines, RunAtOnceToTheFirstWaitThenOneStepPerWait) {
    owner->StartCoroutine(owner->Steps());
    EXPECT_EQ(steps(), (std::vector<std::string>{"step 0"}));
    world.Frame(kFrame);
    EXPECT_EQ(steps(), (std::vector<std::string>{"step 0", "step 1"}));
    world.Frame(kFrame);
    EXPECT_EQ(steps(), (std::vector<std::string>{"step 0", "step 1", "step 2"}));
    // The one-second wait takes 60 frames: 59 bring nothing new and the sixtieth brings step 3.
    for (int i = 0; i < 59; ++i) world.Frame(kFrame);
    EXPECT_EQ(steps().size(), 3u);
    world.Frame(kFrame);
    EXPECT_EQ(steps().back(), "step 3");
    EXPECT_EQ(owner->runningRoutines(), 0u);
}

TEST_F(Routines, EndWhenTheObjectIsDeactivatedOrDestroyedOrStopped) {
    const char* cases[] = {"deactivate", "destroy", "stop", "stop inside"};
    for (std::string how : cases) {
        trace().clear();
        GameObject* host = world.CreateGameObject(how);
        auto* r = host->AddComponent<RoutineOwner>();
        r->label = "r";
        if (how == "stop inside") {
            r->StartCoroutine(r->StopsItself());
        } else {
            r->StartCoroutine(r->Steps());
            if (how == "deactivate") host->SetActive(false);
            if (how == "destroy") world.Destroy(host);
            if (how == "stop") r->StopAllCoroutines();
        }
        // Two seconds is more than the 62 frames that Steps needs, so a routine that wrongly
        // survived would show all four steps.
        for (int i = 0; i < 120; ++i) world.Frame(kFrame);
        std::vector<std::string> routineSteps;
        for (auto& s : traceOf("r"))
            if (s.rfind("step", 0) == 0 || s == "before stop" || s == "never") routineSteps.push_back(s);
        // A destroyed object lives to the end of the frame, so its routine gets that frame's step.
        EXPECT_EQ(routineSteps.size(), how == "destroy" ? 2u : 1u) << how << ": " << ::testing::PrintToString(routineSteps);
        // A destroyed component is gone by now, so its pointer must not be followed.
        if (how != "destroy") {
            EXPECT_EQ(r->runningRoutines(), 0u) << how;
        }
    }
}

TEST_F(Routines, CalledByNameAndRefusedOnAnInactiveObject) {
    Log::Reset();
    owner->typeInfo()->method("Wait")->call(*owner);
    EXPECT_EQ(steps(), (std::vector<std::string>{"wait begins"}));
    o->SetActive(false);
    owner->StartCoroutine(owner->Steps());
    // Zero covers both routines: deactivating ended the one started by name, and the new one was
    // refused with a single log line.
    EXPECT_EQ(owner->runningRoutines(), 0u);
    EXPECT_EQ(Log::Take().size(), 1u);
}

}  // namespace
