#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/Trace.h"

using namespace nextstop;
using namespace nextstop::testing;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        trace().clear();
        Log::Reset();
    }
    World world;
    static constexpr float kFrame = 1.f / 60.f;
};

TEST_F(Lifecycle, AwakeAndOnEnableAtCreationThenStartBeforeTheFirstUpdate) {
    tracedObject(world, "a");
    EXPECT_EQ(traceOf("a"), (std::vector<std::string>{"Awake", "OnEnable"}));
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_EQ(traceOf("a"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update"}));
}

TEST_F(Lifecycle, InactiveObjectGetsNothingUntilActivatedThenAwakeOnlyOnce) {
    GameObject* parent = world.CreateGameObject("parent");
    GameObject* child = tracedObject(world, "c", true, parent);
    trace().clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(traceOf("c"), (std::vector<std::string>{"OnDisable"}));

    GameObject* late = tracedObject(world, "late", false);
    world.Frame(kFrame);
    EXPECT_TRUE(traceOf("late").empty());

    late->SetActive(true);
    late->SetActive(false);
    late->SetActive(true);
    world.Frame(kFrame);
    EXPECT_EQ(traceOf("late"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start",
                                                         "Update"}));
}

TEST_F(Lifecycle, SwitchedOffBehaviourGetsNoUpdateAndStartsWhenSwitchedOn) {
    GameObject* o = tracedObject(world, "a");
    tracerOf(o)->enabled = false;
    world.Frame(kFrame);
    EXPECT_EQ(traceOf("a"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
    tracerOf(o)->enabled = true;
    world.Frame(kFrame);
    EXPECT_EQ(traceOf("a"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start",
                                                      "Update"}));
}

TEST_F(Lifecycle, UpdatesRunInCreationOrder) {
    tracedObject(world, "first");
    tracedObject(world, "second");
    tracedObject(world, "third");
    world.Frame(kFrame);
    trace().clear();
    world.Frame(kFrame);
    EXPECT_EQ(trace(), (std::vector<std::string>{"first:Update", "second:Update", "third:Update"}));
}

// One frame holds, in order: Start, Update, due calls and routines, destruction.
class OrderProbe : public Tracer {
public:
    void Update() override {
        note("Update");
        if (Time::frameCount == 0) {
            Invoke("Tick", 0.f);  // due at once: runs after this frame's updates
            StartCoroutine(NextFrames());
        } else {
            World::current().Destroy(&gameObject());
        }
    }
    Routine NextFrames() {
        note("routine begins");
        co_await NextFrame{};
        note("routine resumes");
    }
    static void describe(Describe<OrderProbe>& d) { d.base<Tracer>(); }
};

TEST_F(Lifecycle, FrameRunsStartUpdateCallsRoutinesThenDestroys) {
    TypeRegistry::add<OrderProbe>("OrderProbe");
    auto staged = world.makeStaged("p");
    staged->AddComponent<OrderProbe>()->label = "p";
    GameObject* p = staged.get();
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(staged));
    world.adopt(std::move(one));
    Ref<GameObject> ref(p);

    world.Frame(kFrame);  // Start, Update schedules a call and begins a routine, the call
    world.Frame(kFrame);  // Update asks for its own end, the routine resumes, then the end
    EXPECT_FALSE(ref);
    EXPECT_EQ(traceOf("p"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "routine begins",
                                                      "Tick", "Update", "routine resumes", "OnDisable",
                                                      "OnDestroy"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameThenReferencesAreEmpty) {
    GameObject* a = tracedObject(world, "a");
    GameObject* child = tracedObject(world, "child", true, a);
    Ref<GameObject> ref(a);
    Ref<Tracer> childTracer(tracerOf(child));
    world.Destroy(a);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(a->destroyPending());
    world.Frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childTracer);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(traceOf("child").back(), "OnDestroy");
}

class UsesMissing : public Behaviour {
public:
    Ref<GameObject> target;
    int reached = 0;
    void Update() override {
        target->SetActive(false);  // target is gone: the rest of this Update is skipped
        ++reached;
    }
    static void describe(Describe<UsesMissing>& d) { d.base<Behaviour>(); }
};

TEST_F(Lifecycle, EmptyReferenceIsLoggedOnceAndEndsOnlyThatCallback) {
    TypeRegistry::add<UsesMissing>("UsesMissing");
    GameObject* gone = world.CreateGameObject("gone");
    auto* user = world.CreateGameObject("user")->AddComponent<UsesMissing>();
    Ref<GameObject> kept(gone);
    world.Destroy(gone);
    world.Frame(kFrame);
    user->target = kept;  // what a list keeps after its element died
    user->reached = 0;
    for (int i = 0; i < 5; ++i) world.Frame(kFrame);
    EXPECT_EQ(user->reached, 0);
    auto lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("UsesMissing.Update on \"user\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("missing reference"), std::string::npos) << lines[0];
}

TEST_F(Lifecycle, FindWithTagSeesActiveObjectsInCreationOrder) {
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    GameObject* c = world.CreateGameObject("c");
    for (auto* o : {a, b, c}) o->tag = "Human";
    b->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Human"), a);
    EXPECT_EQ(world.FindGameObjectsWithTag("Human"), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);
}

// Tags are looked up in an index, so a tag written after joining, a copy and an object
// leaving must each show at once, with the order still that of joining.
TEST_F(Lifecycle, FindWithTagFollowsTagsWrittenCopiesAndObjectsLeaving) {
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    GameObject* c = world.CreateGameObject("c");
    for (auto* o : {c, b, a}) o->tag = "Human";
    EXPECT_EQ(world.FindGameObjectsWithTag("Human"), (std::vector<GameObject*>{a, b, c}));
    world.Destroy(a);
    world.Frame(kFrame);
    EXPECT_EQ(world.FindGameObjectsWithTag("Human"), (std::vector<GameObject*>{b, c}));
    b->tag = "Crate";
    EXPECT_EQ(world.FindGameObjectsWithTag("Human"), (std::vector<GameObject*>{c}));
    GameObject* copy = world.Instantiate(*b);
    EXPECT_EQ(world.FindGameObjectsWithTag("Crate"), (std::vector<GameObject*>{b, copy}));
    EXPECT_EQ(world.FindWithTag("Untagged"), nullptr);
}

// Answers are kept from one change of the world's contents to the next, so each kind of
// change must show in the next answer. Switched-off objects count.
TEST_F(Lifecycle, FindObjectsOfTypeFollowsComponentsComingAndGoing) {
    GameObject* a = tracedObject(world, "a");
    GameObject* plain = world.CreateGameObject("plain");
    const auto found = [&] { return world.FindObjectsOfType<Tracer>(); };
    // Asked alongside: a Tracer is a Behaviour too.
    const auto behaviours = [&] { return world.FindObjectsOfType<Behaviour>().size(); };
    EXPECT_EQ(found(), (std::vector<Tracer*>{tracerOf(a)}));
    EXPECT_EQ(behaviours(), 1u);
    Tracer* late = addTracer(plain, "late");
    plain->SetActive(false);
    EXPECT_EQ(found(), (std::vector<Tracer*>{tracerOf(a), late}));
    EXPECT_EQ(behaviours(), 2u);
    GameObject* copy = world.Instantiate(*a);
    EXPECT_EQ(found(), (std::vector<Tracer*>{tracerOf(a), late, tracerOf(copy)}));
    EXPECT_EQ(behaviours(), 3u);
    world.Destroy(a);
    EXPECT_EQ(found().size(), 3u) << "destroyed at the end of the frame";
    world.Frame(kFrame);
    EXPECT_EQ(found(), (std::vector<Tracer*>{late, tracerOf(copy)}));
    EXPECT_EQ(behaviours(), 2u);
    // A crowd at once, as a scene comes.
    std::vector<std::unique_ptr<GameObject>> crowd;
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(world.makeStaged("crowd"));
        addTracer(crowd.back().get(), "crowd");
    }
    world.adopt(std::move(crowd));
    EXPECT_EQ(found().size(), 42u);
    EXPECT_EQ(behaviours(), 42u);
}

TEST_F(Lifecycle, ScaledFrameTimeIsCappedAndFollowsTheTimeScale) {
    world.Frame(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.5f);
    Time::timeScale = 0;
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.f);
    EXPECT_NEAR(Time::time, 0.1, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 0.5 + kFrame, 1e-6);
}

}  // namespace

namespace {
// A scene torn down in the frame one of its objects asked for its own end: the queued
// request must not outlive the object (the sanitizer build would catch a stale pointer).
TEST(LifecycleEnd, WorldEndsCleanlyWithADestroyStillQueued) {
    trace().clear();
    {
        World world;
        GameObject* o = tracedObject(world, "queued");
        world.Destroy(o);
    }
    EXPECT_EQ(traceOf("queued").back(), "OnDestroy");
}
}  // namespace
