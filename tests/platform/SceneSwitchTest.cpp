#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/Trace.h"

using namespace nextstop;
using namespace nextstop::testing;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Asks for a scene change from inside its Update and then carries on.
class Loader : public Tracer {
public:
    std::string next;
    void Update() override {
        Tracer::Update();
        if (next.empty()) return;
        SceneManager::LoadScene(next);
        note("after LoadScene " + next);
        next.clear();
    }
    static void describe(Describe<Loader>& d) { d.base<Tracer>(); }
};

// Scenes made in code: each holds two traced objects "<scene>.a" and "<scene>.b"; "Broken"
// cannot be built. "Soon" could be, but is listed as not available yet.
bool buildScene(World& world, const std::string& scene, std::vector<std::unique_ptr<GameObject>>& out,
                std::string& error) {
    if (scene == "Broken") {
        error = "Broken.json: object \"x\": unknown type";
        return false;
    }
    TypeRegistry::add<Loader>("Loader");
    for (const char* suffix : {".a", ".b"}) {
        auto o = world.makeStaged(scene + suffix);
        o->AddComponent<Loader>()->label = scene + suffix;
        out.push_back(std::move(o));
    }
    return true;
}

class SceneSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        trace().clear();
        Log::Reset();
        world.setSceneList({"Menu", "Level1", "Broken", "Soon"});
        world.setSceneBuilder(buildScene);
        world.setSceneAvailability([](const std::string& name) { return name != "Soon"; });
        ASSERT_TRUE(world.loadNow("Menu"));
        world.Frame(kFrame);
        trace().clear();
    }
    Loader* loader(const std::string& name) { return world.Find(name)->GetComponent<Loader>(); }
    World world;
};

TEST_F(SceneSwitch, LoadRequestedInAHandlerWaitsForTheEndOfTheFrame) {
    loader("Menu.a")->next = "Level1";
    world.Frame(kFrame);
    EXPECT_EQ(world.sceneName(), "Level1");
    EXPECT_EQ(world.sceneIndex(), 1);
    // The handler ran to its end, the frame's other updates too, then the old scene went
    // and the new one woke up.
    EXPECT_EQ(trace(), (std::vector<std::string>{
                           "Menu.a:Update", "Menu.a:after LoadScene Level1", "Menu.b:Update",
                           "Menu.a:OnDisable", "Menu.a:OnDestroy", "Menu.b:OnDisable", "Menu.b:OnDestroy",
                           "Level1.a:Awake", "Level1.a:OnEnable", "Level1.b:Awake", "Level1.b:OnEnable"}));
}

TEST_F(SceneSwitch, ObjectMarkedToSurviveKeepsLivingAcrossLoads) {
    GameObject* music = tracedObject(world, "music");
    world.DontDestroyOnLoad(music);
    GameObject* child = world.CreateGameObject("child", music);
    Ref<GameObject> keep(music), keepChild(child);
    world.requestLoad("Level1");
    world.Frame(kFrame);
    world.requestLoad(0);
    world.Frame(kFrame);
    EXPECT_TRUE(keep);
    EXPECT_TRUE(keepChild);
    EXPECT_EQ(world.sceneName(), "Menu");
    EXPECT_EQ(world.objects().size(), 4u);
    auto moments = traceOf("music");
    EXPECT_EQ(std::count(moments.begin(), moments.end(), "OnDestroy"), 0);
}

// Writes down, as its object goes, the objects the world still lists.
class Census : public Behaviour {
public:
    static inline std::vector<std::string> seen;
    void OnDestroy() override {
        for (auto& o : world().objects()) seen.push_back(o ? o->name : "(hole)");
    }
    static void describe(Describe<Census>& d) { d.base<Behaviour>(); }
};

// The old scene's roots go one by one: a handler of a later one finds the earlier ones gone,
// and nothing in their place.
TEST_F(SceneSwitch, AHandlerAsASceneGoesSeesOnlyWhatIsStillThere) {
    TypeRegistry::add<Census>("Census");
    Census::seen.clear();
    world.Find("Menu.b")->AddComponent<Census>();
    world.requestLoad("Level1");
    world.Frame(kFrame);
    EXPECT_EQ(Census::seen, (std::vector<std::string>{"Menu.b"}));
}

// Each refusal is recorded with its reason for the window's notice and a headless run's end.
TEST_F(SceneSwitch, UnknownOrBrokenSceneIsLoggedRecordedAndChangesNothing) {
    struct Case { std::string request; std::string logged; } cases[] = {
        {"Nowhere", "error: LoadScene: no scene named \"Nowhere\""},
        {"#7", "error: LoadScene: no scene with index 7"},
        {"Broken", "error: cannot load scene \"Broken\": Broken.json: object \"x\": unknown type"},
    };
    for (auto& c : cases) {
        if (c.request[0] == '#')
            world.requestLoad(std::stoi(c.request.substr(1)));
        else
            world.requestLoad(c.request);
        world.Frame(kFrame);
        EXPECT_EQ(world.sceneName(), "Menu") << c.request;
        EXPECT_NE(world.Find("Menu.a"), nullptr) << c.request;
        EXPECT_EQ(Log::Take(), std::vector<std::string>{c.logged});
        EXPECT_EQ(world.lastLoadFailure().scene, c.request);
        EXPECT_EQ("error: " + world.lastLoadFailure().reason, c.logged);
    }
    EXPECT_EQ(world.loadFailureCount(), std::size(cases));
    EXPECT_EQ(world.comingSoonCount(), 0u);
}

// Watchers of the scene (the window's frame-rate readout) see a reload of the same scene as
// a new one, and a load that failed as none.
TEST_F(SceneSwitch, CountsEveryLoadThatHappenedAReloadToo) {
    const uint64_t before = world.sceneLoads();
    world.requestLoad("Menu");
    world.Frame(kFrame);
    EXPECT_EQ(world.sceneLoads(), before + 1);
    world.requestLoad("Broken");
    world.Frame(kFrame);
    Log::Take();
    EXPECT_EQ(world.sceneLoads(), before + 1);
}

TEST_F(SceneSwitch, ReloadingTheRunningSceneMakesFreshObjects) {
    Ref<GameObject> before(world.Find("Menu.a"));
    world.requestLoad(world.sceneIndex());
    world.Frame(kFrame);
    EXPECT_FALSE(before);
    EXPECT_NE(world.Find("Menu.a"), nullptr);
    world.Frame(kFrame);
    EXPECT_EQ(traceOf("Menu.a"), (std::vector<std::string>{"Update", "OnDisable", "OnDestroy", "Awake", "OnEnable", "Start",
                                                           "Update"}));
}

// The player taps a level not made yet: the menu stays as it is, and the window hears of
// each refusal, also a repeated one.
TEST_F(SceneSwitch, SceneComingSoonIsRefusedKeepsTheSceneAndIsCounted) {
    Ref<GameObject> menu(world.Find("Menu.a"));
    const uint64_t loads = world.sceneLoads();
    loader("Menu.a")->next = "Soon";
    world.Frame(kFrame);
    EXPECT_EQ(Log::Take(), std::vector<std::string>{"warning: LoadScene: \"Soon\" is coming soon"});
    EXPECT_EQ(world.comingSoonScene(), "Soon");
    EXPECT_EQ(world.comingSoonCount(), 1u);
    world.requestLoad(3);
    world.Frame(kFrame);
    Log::Take();
    EXPECT_EQ(world.comingSoonCount(), 2u);
    EXPECT_TRUE(menu) << "the running scene was replaced";
    EXPECT_EQ(world.sceneName(), "Menu");
    EXPECT_EQ(world.sceneLoads(), loads);

    std::string error;
    EXPECT_FALSE(world.loadNow("Soon", &error));
    EXPECT_EQ(error, "scene \"Soon\" is coming soon");
    EXPECT_TRUE(menu);
}

TEST_F(SceneSwitch, OnlyListedAvailableScenesLoadAndOnlyComingSoonOnesAreCounted) {
    struct Case { const char* name; bool available; bool loads; } cases[] = {
        {"Level1", true, true}, {"Nowhere", false, false}, {"Broken", true, false}, {"Soon", false, false}};
    for (auto& c : cases) {
        EXPECT_EQ(world.sceneAvailable(c.name), c.available) << c.name;
        world.requestLoad(c.name);
        world.Frame(kFrame);
        Log::Take();
        EXPECT_EQ(world.sceneName(), c.loads ? c.name : "Level1") << c.name;
    }
    EXPECT_EQ(world.comingSoonCount(), 1u);
    EXPECT_EQ(world.loadFailureCount(), 2u) << "the unknown and the broken one";
}

TEST(SceneAvailability, WithoutATestEveryListedSceneIsAvailable) {
    World world;
    world.setSceneList({"Menu", "Soon"});
    EXPECT_TRUE(world.sceneAvailable("Soon"));
    EXPECT_FALSE(world.sceneAvailable("Nowhere"));
}

}  // namespace
