#include "passengers/STopPoints.h"

#include <ostream>
#include <string>
#include <vector>

#include "passengers/PassengerFixture.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Rigidbody.h"

namespace nextstop::testing {
namespace {

// Level1's stops: Stop0 at [1.2, 1, 50] and Stop1 at [1.2, 1, 150], with spawn points at x = 6.
class StopsTest : public PassengerFixture {
protected:
    void SetUp() override {
        PassengerFixture::SetUp();
        if (HasFatalFailure()) return;
        load("Level1");
        stops = world->FindObjectOfType<STopPoints>();
        ASSERT_NE(stops, nullptr);
        body = object("Bus0").GetComponent<Rigidbody>();
        // The bus hovers where a test puts it, so its distance to a marker is exact.
        object("Ground").SetActive(false);
        body->useGravity = false;
        body->setVelocity({});
        // The fixture's walk clip keys the figure's own position, which would pin every figure
        // at the origin; a clip that keys no position leaves the walking to the controller.
        for (const char* name : {"FigureA", "FigureB", "FigureC", "FigureD"})
            for (auto& clip : object(name).GetComponent<Animation>()->clips)
                for (auto& key : clip.keys) {
                    key.position.reset();
                    key.scale = Vector3{1, 1, 1};
                }
    }

    GameObject& marker(int stop) { return object("Stop" + std::to_string(stop)); }
    // The bus `d` units short of a marker along the road, at the marker's height.
    void placeBus(int stop, float d) {
        Vector3 m = marker(stop).position();
        object("Bus0").setPosition({m.x, m.y, m.z - d});
    }
    void arrive(int stop) {
        placeBus(stop, 1.2f);
        run(1);
        arrivedAt = Time::time;
    }
    double sinceArrival() const { return Time::time - arrivedAt; }

    bool frozen() const {
        return body->isKinematic && body->constraints == RigidbodyConstraints::FreezeAll;
    }
    bool released() const { return !body->isKinematic && body->constraints == RigidbodyConstraints::None; }
    Animation& door() { return *object("Door").GetComponent<Animation>(); }
    bool stopCamOn() { return object("StopCam").GetComponent<Camera>()->enabled; }
    bool driveCamOn() { return object("DriveCam").GetComponent<Camera>()->enabled; }
    std::vector<GameObject*> figures() { return world->FindGameObjectsWithTag("Human"); }
    int chimesStarted() {
        int n = 0;
        for (auto& v : stops->source->voices()) n += v.oneShot && v.started && v.clip == "Chime";
        return n;
    }

    // Runs frame by frame until `done` holds, at most `limit` seconds; the scaled seconds since
    // arrival at which it held, or -1.
    template <class Done>
    double runUntil(Done done, double limit = 60) {
        double end = Time::unscaledTime + limit;
        while (Time::unscaledTime < end) {
            run(1);
            if (done()) return sinceArrival();
        }
        return -1;
    }
    // Scaled seconds since arrival at which each of the next `n` figures was spawned.
    std::vector<double> spawnTimes(int n, double limit = 30) {
        std::vector<double> times;
        int seen = stops->passIndex;
        while (static_cast<int>(times.size()) < n) {
            double t = runUntil([&] { return stops->passIndex != seen; }, limit);
            if (t < 0) break;
            for (int k = seen; k < stops->passIndex; ++k) times.push_back(t);
            seen = stops->passIndex;
        }
        return times;
    }
    // What a boarding would do: the stop's figures leave the scene.
    void clearFigures() {
        for (auto* f : figures()) world->Destroy(f);
        run(1);
    }

    STopPoints* stops = nullptr;
    Rigidbody* body = nullptr;
    double arrivedAt = 0;
};

TEST_F(StopsTest, CreationHidesTheMarkersAndTheFirstFarFrameShowsTheCurrentOne) {
    EXPECT_EQ(stops->source.get(), object("Stops").GetComponent<AudioSource>());
    EXPECT_EQ(stops->currentIndex, 0);
    EXPECT_EQ(stops->passIndex, 0);
    EXPECT_EQ(stops->endIndex, 0);
    EXPECT_TRUE(stops->once);
    EXPECT_TRUE(driveCamOn());
    EXPECT_FALSE(stopCamOn());
    // The bus starts 50 units off: the first frame already showed stop 0, and only stop 0.
    EXPECT_TRUE(marker(0).activeSelf());
    EXPECT_FALSE(marker(1).activeSelf());
    EXPECT_FALSE(stops->close);
    EXPECT_NEAR(stops->distance, 50.f, 0.05f);
    EXPECT_TRUE(released());
}

struct WindowCase {
    float from;  // where the bus stood on the frame before
    float at;
    bool frozen;
    bool markerShown;
    bool close;
    bool once;
};
std::ostream& operator<<(std::ostream& os, const WindowCase& c) {
    return os << "from " << c.from << " to " << c.at;
}

class StopWindow : public StopsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(StopWindow, BothEndsAreInsideAndNearerIsNoStop) {
    const WindowCase& c = GetParam();
    placeBus(0, c.from);
    run(1);
    // Whatever the frame before froze, only the measured frame counts.
    body->isKinematic = false;
    body->constraints = RigidbodyConstraints::None;
    placeBus(0, c.at);
    run(1);
    EXPECT_NEAR(stops->distance, c.at, 1e-4f);
    EXPECT_EQ(frozen(), c.frozen);
    EXPECT_EQ(marker(0).activeSelf(), c.markerShown);
    EXPECT_EQ(stops->close, c.close);
    EXPECT_EQ(stops->once, c.once);
}

INSTANTIATE_TEST_SUITE_P(Distances, StopWindow,
                         ::testing::Values(WindowCase{3.f, 1.6f, false, true, false, true},
                                           WindowCase{3.f, 1.5f, true, false, true, false},
                                           WindowCase{3.f, 1.0f, true, false, true, false},
                                           WindowCase{3.f, 0.9f, false, true, false, true},
                                           // Caught at 1.2, then too near: hidden marker and close stay.
                                           WindowCase{1.2f, 0.9f, false, false, true, false}));

TEST_F(StopsTest, FirstStopSpawnsFourFiguresAndLastsTwentyFourSeconds) {
    int chimes = 0;
    arrive(0);
    chimes += chimesStarted();
    EXPECT_TRUE(frozen());
    EXPECT_EQ(door().lastPlayed(), "DoorOpen");
    EXPECT_TRUE(stopCamOn());
    EXPECT_FALSE(driveCamOn());
    EXPECT_FALSE(marker(0).activeSelf());
    EXPECT_TRUE(stops->IsInvoking("CharacterSpawner"));

    std::vector<double> times;
    int seen = 0;
    while (sinceArrival() < 23.9) {
        run(1);
        chimes += chimesStarted();
        for (; seen < stops->passIndex; ++seen) times.push_back(sinceArrival());
        ASSERT_TRUE(frozen()) << "at " << sinceArrival();
        ASSERT_TRUE(stopCamOn()) << "at " << sinceArrival();
    }
    ASSERT_EQ(times.size(), 4u);
    const double expected[] = {2, 4.5, 7, 9.5};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(times[k], expected[k], 0.02) << "figure " << k;
    EXPECT_EQ(stops->endIndex, 4);
    EXPECT_EQ(chimes, 1);
    EXPECT_EQ(stops->currentIndex, 0);

    // 22 s after the first frame that found a figure, one frame after the first spawn.
    double departed = runUntil([&] { return stops->currentIndex == 1; }, 1);
    EXPECT_NEAR(departed, 24.0, 0.05);
    EXPECT_TRUE(released());
    EXPECT_EQ(door().lastPlayed(), "doorClose");
    EXPECT_EQ(stops->passIndex, 0);
    EXPECT_EQ(stops->endIndex, 0);
    EXPECT_TRUE(stops->once);
    EXPECT_FALSE(stops->close);
    EXPECT_TRUE(stopCamOn());
    run(1);
    EXPECT_TRUE(marker(1).activeSelf());  // the next frame measures the next stop

    double camBack = runUntil([&] { return driveCamOn(); }, 3);
    EXPECT_NEAR(camBack, 26.0, 0.05);
    EXPECT_FALSE(stopCamOn());
}

TEST_F(StopsTest, CopiesAppearAtTheStopsSpawnPointInTemplateOrder) {
    arrive(0);
    ASSERT_EQ(spawnTimes(4).size(), 4u);
    std::vector<std::string> names;
    for (auto* f : figures()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"FigureA", "FigureB", "FigureC", "FigureD"}));
    // The fourth has had about one frame to walk; it stands where Spawn0 faces.
    GameObject* last = figures().back();
    EXPECT_NEAR(Vector3::Distance(last->position(), object("Spawn0").position()), 0, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(last->rotation(), object("Spawn0").rotation()), 0, 0.01f);
}

TEST_F(StopsTest, FiguresWalkToTheBusPointOnlyWhileTheBusStandsInTheWindow) {
    arrive(0);
    ASSERT_EQ(spawnTimes(1).size(), 1u);
    GameObject* figure = figures().at(0);
    Quaternion facing = figure->rotation();
    Vector3 target = object("BusPoint").position();
    Vector3 start = figure->position();

    runSeconds(1.0);
    Vector3 after = figure->position();
    EXPECT_NEAR(Vector3::Distance(start, after), 1.0f, 0.02f);
    EXPECT_NEAR(Vector3::Distance(after, target), Vector3::Distance(start, target) - 1.0f, 0.02f);
    EXPECT_EQ(figure->rotation(), facing);  // not turned toward the bus
    EXPECT_TRUE(figure->GetComponent<Animation>()->IsPlaying("walk"));

    placeBus(0, 3.f);
    run(1);
    Vector3 held = figure->position();
    runSeconds(1.0);
    EXPECT_EQ(figure->position(), held);
}

TEST_F(StopsTest, TimeScaleZeroHoldsWalkingSpawningAndTheWait) {
    arrive(0);
    ASSERT_EQ(spawnTimes(1).size(), 1u);
    runSeconds(0.5);
    GameObject* figure = figures().at(0);
    Vector3 held = figure->position();

    Time::timeScale = 0;
    runSeconds(30);
    EXPECT_EQ(figure->position(), held);
    EXPECT_EQ(stops->passIndex, 1);
    EXPECT_EQ(stops->currentIndex, 0);
    EXPECT_TRUE(frozen());

    Time::timeScale = 1;
    std::vector<double> rest = spawnTimes(3);
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_NEAR(rest[0], 4.5, 0.02);  // scaled seconds: the pause does not count
    EXPECT_NEAR(runUntil([&] { return stops->currentIndex == 1; }), 24.0, 0.05);
}

TEST_F(StopsTest, LaterStopsFillFasterButStillSpawnFour) {
    arrive(0);
    ASSERT_EQ(spawnTimes(4).size(), 4u);
    ASSERT_GT(runUntil([&] { return stops->currentIndex == 1; }), 0);
    clearFigures();
    runSeconds(30);  // every departure of stop 0 has come and gone

    arrive(1);
    std::vector<double> times = spawnTimes(4);
    ASSERT_EQ(times.size(), 4u);
    // Two spawn schedules run, each every 2.5 s: four figures take at most two rounds.
    EXPECT_LT(times.back(), 7.0);
    ASSERT_EQ(figures().size(), 4u);
    for (auto* f : figures()) EXPECT_NEAR(f->position().z, 150.f, 2.f) << "spawned at Spawn1";
    runSeconds(10);
    EXPECT_EQ(stops->passIndex, 4);
    EXPECT_EQ(stops->endIndex, 4);
}

TEST_F(StopsTest, ReachingTheNextStopWhileEarlierDeparturesArePendingServesItInFull) {
    arrive(0);
    ASSERT_GT(runUntil([&] { return stops->currentIndex == 1; }), 0);
    clearFigures();
    // Departure calls of stop 0 keep arriving for another 22 s; the bus is at stop 1 in 1 s.
    runSeconds(1);
    ASSERT_TRUE(stops->IsInvoking("IndexAdder"));
    arrive(1);
    EXPECT_TRUE(frozen());
    EXPECT_EQ(door().lastPlayed(), "DoorOpen");

    std::vector<double> times = spawnTimes(4);
    EXPECT_EQ(times.size(), 4u) << "figures spawn at stop 1";
    EXPECT_EQ(stops->currentIndex, 1);
    EXPECT_TRUE(frozen());
    // Its own departure, 22 s after its first figure was found.
    double departed = runUntil([&] { return stops->currentIndex == 2; });
    EXPECT_GT(departed, 23.9);
    EXPECT_LT(departed, 24.1);
    EXPECT_TRUE(released());
    EXPECT_EQ(door().lastPlayed(), "doorClose");
}

TEST_F(StopsTest, LeavingTheWindowBeforeDepartureKeepsTheStopOpen) {
    arrive(0);
    ASSERT_EQ(spawnTimes(2).size(), 2u);  // 2 and 4.5 s
    runSeconds(0.5);
    placeBus(0, 3.f);  // a respawn puts the bus back up the road
    run(1);
    EXPECT_FALSE(stops->close);
    EXPECT_TRUE(marker(0).activeSelf());

    runSeconds(25);  // every departure scheduled so far arrives and finds close false
    EXPECT_FALSE(stops->IsInvoking("IndexAdder"));
    EXPECT_EQ(stops->currentIndex, 0);
    EXPECT_EQ(stops->passIndex, 2);  // nothing spawns outside the window
    EXPECT_FALSE(door().isPlaying());
    EXPECT_EQ(door().lastPlayed(), "DoorOpen");
    EXPECT_TRUE(driveCamOn());

    int chimes = 0;
    arrive(0);  // the two figures still stand there, so this frame counts
    chimes += chimesStarted();
    EXPECT_FALSE(door().isPlaying()) << "the door is not opened again";
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(stopCamOn());

    // One spawn schedule only: the last two figures come 2.5 s apart.
    std::vector<double> times = spawnTimes(2);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[1] - times[0], 2.5, 0.02);
    double departed = runUntil([&] {
        chimes += chimesStarted();
        return stops->currentIndex == 1;
    });
    EXPECT_NEAR(departed, 22.0, 0.05);
    EXPECT_EQ(chimes, 0);
}

TEST_F(StopsTest, AfterTheLastStopNothingHappens) {
    stops->currentIndex = 2;
    marker(0).SetActive(false);  // as the last departure leaves them
    for (int stop : {0, 1}) {
        placeBus(stop, 3.f);
        run(1);
        placeBus(stop, 1.2f);
        runSeconds(3);
        EXPECT_FALSE(marker(stop).activeSelf());
    }
    EXPECT_TRUE(released());
    EXPECT_EQ(door().lastPlayed(), "");
    EXPECT_TRUE(driveCamOn());
    EXPECT_FALSE(stopCamOn());
    EXPECT_FALSE(stops->IsInvoking("CharacterSpawner"));
    EXPECT_TRUE(figures().empty());
}

struct SpawnCase {
    const char* what;
    bool second;  // CharacterSpawner2
    float distance;
    int passIndex;
    int currentIndex;
    const char* expectedAt;  // nullptr: nothing spawns
    const char* expectedName;
};
std::ostream& operator<<(std::ostream& os, const SpawnCase& c) { return os << c.what; }

class Spawners : public StopsTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(Spawners, SpawnTheNextTemplateOnlyInTheWindowAndWhileSomeAreLeft) {
    const SpawnCase& c = GetParam();
    stops->distance = c.distance;
    stops->passIndex = c.passIndex;
    stops->endIndex = c.passIndex;
    stops->currentIndex = c.currentIndex;
    c.second ? stops->CharacterSpawner2() : stops->CharacterSpawner();

    std::vector<GameObject*> made = figures();
    if (!c.expectedAt) {
        EXPECT_TRUE(made.empty());
        EXPECT_EQ(stops->passIndex, c.passIndex);
        EXPECT_EQ(stops->endIndex, c.passIndex);
        return;
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, c.expectedName);
    EXPECT_EQ(made[0]->position(), object(c.expectedAt).position());
    EXPECT_EQ(made[0]->rotation(), object(c.expectedAt).rotation());
    EXPECT_EQ(stops->passIndex, c.passIndex + 1);
    EXPECT_EQ(stops->endIndex, c.passIndex + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Spawners,
    ::testing::Values(SpawnCase{"first of stop 0", false, 1.2f, 0, 0, "Spawn0", "FigureA"},
                      SpawnCase{"near end of the window", false, 1.0f, 1, 0, "Spawn0", "FigureB"},
                      SpawnCase{"far end of the window", false, 1.5f, 3, 0, "Spawn0", "FigureD"},
                      SpawnCase{"too near", false, 0.9f, 0, 0, nullptr, nullptr},
                      SpawnCase{"too far", false, 1.6f, 0, 0, nullptr, nullptr},
                      SpawnCase{"templates used up", false, 1.2f, 4, 0, nullptr, nullptr},
                      SpawnCase{"stop 1", false, 1.2f, 2, 1, "Spawn1", "FigureC"},
                      SpawnCase{"no spawn point left", false, 1.2f, 0, 2, nullptr, nullptr},
                      SpawnCase{"second spawner ignores the stop", true, 1.2f, 0, 2, "InSpawn", "FigureA"},
                      SpawnCase{"second spawner, templates used up", true, 1.2f, 4, 0, nullptr, nullptr},
                      SpawnCase{"second spawner, too far", true, 1.6f, 0, 0, nullptr, nullptr}));

}  // namespace
}  // namespace nextstop::testing
