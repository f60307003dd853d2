/*
 * Checks how a Waypoints walker moves between its targets and what happens when it meets a
 * player's body. The path tests build walkers in the empty Street scene and mostly advance them
 * through frame(), which predicts one frame from the state before it and checks the outcome, so a
 * test that merely loops over it also checks the motion. The bus tests load Level1, where contact
 * with a body tagged "Player" clears the walker's go flag, freezes the bus and opens the respawn
 * offer. The time scale, the random sequence and levelFail's flags are shared rather than held per
 * walker, so tests that depend on the first two set them before measuring.
 */
#include "passengers/Waypoints.h"

#include <set>
#include <string>
#include <vector>

#include "level/GuiManager.h"
#include "level/levelFail.h"
#include "passengers/PassengerFixture.h"
#include "platform/Collider.h"
#include "platform/Math.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "vehicle/CarLights.h"

namespace nextstop::testing {
namespace {

constexpr float kNear = 1e-4f;

// Compares axis by axis, so a failure shows which component is off; the tolerance absorbs float
// rounding from normalizing and stepping.
void expectNear(Vector3 actual, Vector3 wanted, float tolerance = kNear) {
    EXPECT_NEAR(actual.x, wanted.x, tolerance);
    EXPECT_NEAR(actual.y, wanted.y, tolerance);
    EXPECT_NEAR(actual.z, wanted.z, tolerance);
}

// Walkers built in code in the empty "Street" scene: no bus, no HUD, only paths.
class WalkerPath : public PassengerFixture {
protected:
    void SetUp() override {
        PassengerFixture::SetUp();
        load("Street");
    }
    // The time scale outlives a test, so it is put back here even if a test ends before restoring
    // it itself.
    void TearDown() override {
        Time::timeScale = 1.f;
        PassengerFixture::TearDown();
    }

    // Creates one object per path point, P0, P1 and so on, then a walker that targets point num
    // first. No frame runs in here, so the component's first step sees all its fields filled in.
    // The path must contain index num, because frame() looks it up with at().
    Waypoints& walker(Vector3 start, const std::vector<Vector3>& path, float speed, float minDist,
                      bool random = false, int num = 0) {
        std::vector<Ref<GameObject>> points;
        for (size_t i = 0; i < path.size(); ++i) {
            GameObject* p = world->CreateGameObject("P" + std::to_string(i));
            p->setPosition(path[i]);
            points.push_back(p);
        }
        GameObject* w = world->CreateGameObject("Walker");
        w->setPosition(start);
        auto* b = w->AddComponent<Waypoints>();
        b->waypoints = points;
        b->speed = speed;
        b->minDist = minDist;
        b->random = random;
        b->num = num;
        b->go = true;
        return *b;
    }

    // One frame of a walker, as the per-frame step must have taken it: either it stood within
    // reach of its target, did not move or turn, and picked a new target; or it turned to face
    // the target and stepped speed x frame toward it.
    struct Step {
        bool reached;
        int from;  // the target before the frame
        int to;    // the target after it
    };
    // Advances one frame and checks it against a prediction, so position, rotation and target have
    // to be read before run(1). It expects go to be true and the time scale to be 1; a held walker
    // would fail the stride check.
    Step frame(Waypoints& w) {
        GameObject& o = w.gameObject();
        Vector3 before = o.position();
        Quaternion turnBefore = o.rotation();
        int from = w.num;
        Vector3 target = w.waypoints.at(from)->position();
        // The limit is inclusive: a distance of exactly minDist counts as reached.
        bool reached = Vector3::Distance(before, target) <= w.minDist;
        run(1);
        if (reached) {
            // Exact comparison, since a walker within reach must be left untouched, not moved by a
            // tiny amount.
            EXPECT_EQ(o.position(), before);
            EXPECT_EQ(o.rotation(), turnBefore);
        } else {
            Vector3 heading = (target - before).normalized();
            expectNear(o.forward(), heading);
            expectNear(o.position(), before + heading * w.speed * kFrame);
            // A stride that ends within reach does not change the target yet; the new one is
            // picked on the following frame.
            EXPECT_EQ(w.num, from);
        }
        return {reached, from, w.num};
    }
};

TEST_F(WalkerPath, InOrderTheWalkerGoesRoundItsPathAsAClosedLoop) {
    // The reach of 0.15 is larger than a stride (6 units a second at 60 frames is 0.1), so the
    // walker cannot step over a waypoint without being caught by the distance check.
    Waypoints& w = walker({0, 0, 0}, {{0, 0, 4}, {4, 0, 4}, {4, 0, 0}}, 6.f, 0.15f);
    std::vector<int> reached;
    // The 20 s cap only ends a stuck run: seven arrivals cover about 31 units, a little over 5 s
    // at speed 6.
    for (int i = 0; i < 60 * 20 && reached.size() < 7; ++i) {
        Step s = frame(w);
        if (s.reached) {
            reached.push_back(s.from);
            EXPECT_EQ(s.to, (s.from + 1) % 3);
        }
    }
    // Seven arrivals take the path through its wrap from 2 to 0 twice.
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

TEST_F(WalkerPath, TheDesignersStartIndexIsTheFirstTarget) {
    // Starting at index 2 is visible after one frame: that target lies along -x, while the other
    // two lie straight ahead or to the right.
    Waypoints& w = walker({0, 0, 0}, {{0, 0, 4}, {4, 0, 4}, {-4, 0, 0}}, 2.f, 0.1f, false, 2);
    run(1);
    expectNear(w.gameObject().forward(), {-1, 0, 0});
    EXPECT_EQ(w.num, 2);
}

struct Facing {
    Vector3 target;
};

class WalkerFacing : public WalkerPath, public ::testing::WithParamInterface<Facing> {};

TEST_P(WalkerFacing, EachStepFacesTheTargetAndMovesAlongThatLineIncludingHeight) {
    Vector3 start{1, 2, 3};
    Waypoints& w = walker(start, {GetParam().target}, 3.f, 0.1f);
    // A yaw of 135 degrees matches none of the targets' directions, so the walker has to turn in
    // all the cases.
    w.gameObject().setEulerAngles({0, 135, 0});
    Vector3 heading = (GetParam().target - start).normalized();
    for (int i = 0; i < 3; ++i) frame(w);
    expectNear(w.gameObject().forward(), heading);
    // Three strides on one line add up to 3 * 3 / 60 = 0.15 units. The nearest target is 5 units
    // away, so none is reached and the heading stays constant.
    expectNear(w.gameObject().position(), start + heading * 3.f * 3 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Targets, WalkerFacing,
                         ::testing::Values(Facing{{1, 2, 10}}, Facing{{1, 2, -10}}, Facing{{-6, 2, 3}},
                                           Facing{{1, 6, 6}}, Facing{{1, -1, -1}}, Facing{{4, 8, 7}}));

TEST_F(WalkerPath, ASingleWaypointIsWalkedToThenTheWalkerStaysThere) {
    // With one waypoint the next index is (0 + 1) % 1 = 0, so the walker keeps picking the point
    // it stands on and never leaves.
    Waypoints& w = walker({0, 0, 0}, {{3, 0, 4}}, 2.f, 0.1f);
    int reachedFrames = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        Step s = frame(w);
        EXPECT_EQ(s.to, 0);
        if (s.reached) ++reachedFrames;
    }
    // 5 units at 2 a second: about 2.5 s walking, the rest standing on the spot.
    EXPECT_GT(reachedFrames, 60);
    // It stops where it first came within reach, not on the exact point.
    EXPECT_LE(Vector3::Distance(w.gameObject().position(), {3, 0, 4}), 0.1f);
}

TEST_F(WalkerPath, WithinReachTheWalkerNeitherMovesNorTurnsForAFrame) {
    // Standing on waypoint 0 and facing away from waypoint 1.
    Waypoints& w = walker({0, 0, 0}, {{0.05f, 0, 0.05f}, {0, 0, -5}}, 2.f, 0.2f);
    // Turned to 30 degrees, so a turn toward either waypoint would show. Waypoint 0 is about 0.07
    // away, inside the reach of 0.2.
    w.gameObject().setEulerAngles({0, 30, 0});
    Step first = frame(w);
    EXPECT_TRUE(first.reached);
    EXPECT_EQ(first.to, 1);
    // Picking and walking take separate frames: the first chose waypoint 1, and this one turns and
    // steps toward it.
    Step second = frame(w);
    EXPECT_FALSE(second.reached);
    expectNear(w.gameObject().forward(), {0, 0, -1});
}

TEST_F(WalkerPath, AtRandomEachNextTargetIsDrawnUniformlyAndMayRepeat) {
    // Every waypoint within reach: the walker stands and draws a target every frame.
    Waypoints& w = walker({0, 0, 0}, {{0, 0, 0}, {0.1f, 0, 0}, {0, 0, 0.1f}}, 2.f, 0.5f, true);
    constexpr int kFrames = 300;
    // The same seed is replayed below to get the expected draws. The sequences match only if the
    // walker draws exactly once per frame, from the range 0 to 2, and nothing else draws in
    // between.
    Random::InitState(41);
    std::vector<int> drawn;
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_TRUE(frame(w).reached);
        drawn.push_back(w.num);
    }
    Random::InitState(41);
    std::vector<int> expected;
    for (int i = 0; i < kFrames; ++i) expected.push_back(Random::Range(0, 3));
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{0, 1, 2}));
    // Repeats show that the current waypoint is not excluded from the draw.
    bool repeated = false;
    for (int i = 1; i < kFrames; ++i) repeated = repeated || drawn[i] == drawn[i - 1];
    EXPECT_TRUE(repeated);
}

TEST_F(WalkerPath, AtRandomTheWalkerStandsWhileItDrawsTheWaypointItIsOn) {
    Waypoints& w = walker({0, 0, 0}, {{0, 0, 1}, {2, 0, 1}, {1, 0, -1}}, 4.f, 0.1f, true);
    Random::InitState(5);
    std::set<int> visited;
    int redraws = 0;
    for (int i = 0; i < 60 * 30; ++i) {
        Step s = frame(w);
        if (!s.reached) continue;
        visited.insert(s.from);
        // Drawing the current waypoint again costs a frame of standing, since the walker is still
        // within reach and draws anew on the next one.
        if (s.to == s.from) ++redraws;
    }
    EXPECT_EQ(visited, (std::set<int>{0, 1, 2}));
    EXPECT_GT(redraws, 0);
}

struct Held {
    const char* name;
    bool go;
    float timeScale;
    bool mayTurn;  // at time scale 0 the step still faces the target, with a zero stride
};

class WalkerHeld : public WalkerPath, public ::testing::WithParamInterface<Held> {};

TEST_P(WalkerHeld, TheWalkerDoesNotMove) {
    Waypoints& w = walker({0, 0, 0}, {{5, 0, 0}, {0, 0, 5}}, 2.f, 0.1f);
    w.go = GetParam().go;
    Time::timeScale = GetParam().timeScale;
    // Long enough for a walker that is not held to cover 4 units at speed 2.
    runSeconds(2);
    EXPECT_EQ(w.gameObject().position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(w.num, 0);
    // Where turning is permitted it is not required, so the rotation is simply left unchecked.
    if (!GetParam().mayTurn) {
        EXPECT_EQ(w.gameObject().rotation(), Quaternion::identity());
    }
    // With both conditions lifted one frame is enough to move, which shows that the hold, not a
    // broken walker, kept it in place.
    Time::timeScale = 1.f;
    w.go = true;
    run(1);
    EXPECT_GT(w.gameObject().position().x, 0.f);
}

// The names become part of the test names, where gtest does not accept spaces.
INSTANTIATE_TEST_SUITE_P(Cases, WalkerHeld,
                         ::testing::Values(Held{"GoFalse", false, 1.f, false},
                                           Held{"TimeScaleZero", true, 0.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture's Level1: the walker crosses the road at z = 100 from W0 (x = -8) to W1 (x = 8).
class WalkerAndBus : public PassengerFixture {
protected:
    void SetUp() override {
        PassengerFixture::SetUp();
        load("Level1");
        // Reading the ads and events logs here discards what loading the level recorded, so tests
        // see just their own entries.
        ads();
        events();
    }

    Waypoints& walker() { return *object("Walker").GetComponent<Waypoints>(); }
    GameObject& bus() { return object("Bus0"); }
    bool frozen() { return bus().GetComponent<Rigidbody>()->isKinematic; }
    bool offerOpen() { return object("RespawnPanel").activeSelf(); }

    void busOntoWalker() {
        bus().setPosition(object("Walker").position());
        run(2);
    }
    // Runs until the walker has stopped, at most `seconds`.
    void runUntilStopped(double seconds) {
        // Running out of time leaves go true, which the caller has to check.
        for (int i = 0; i < seconds * 60 && walker().go; ++i) run(1);
    }
};

TEST_F(WalkerAndBus, WalkingIntoTheParkedBusStopsTheWalkerForGoodFreezesTheBusAndOpensTheOffer) {
    // Puts the bus on the walker's line. From x = -8 to -1.4 is 6.6 units, about 4.4 s at 1.5 a
    // second, well inside the 10 s limit.
    bus().setPosition({0, 1, 100});
    runUntilStopped(10);
    EXPECT_FALSE(walker().go);
    // Its capsule (radius 0.4) touched the bus's left side at x = -1.
    EXPECT_NEAR(object("Walker").position().x, -1.4f, 0.1f);
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(offerOpen());
    EXPECT_TRUE(levelFail::slider);
    EXPECT_TRUE(levelFail::wheelGui);  // unlike a fail volume, the wheel stays drawn
    // Comparing the whole list also catches a banner call repeated while the two stay in contact.
    EXPECT_EQ(ads(), (std::vector<std::string>{"small_banner_hide"}));

    Vector3 stoppedAt = object("Walker").position();
    runSeconds(5);
    EXPECT_EQ(object("Walker").position(), stoppedAt);
    EXPECT_FALSE(walker().go);
}

TEST_F(WalkerAndBus, AfterARespawnTheWalkerStaysWhereItStoppedAndHittingItAgainStopsTheBusAgain) {
    // Two seconds bring the walker to about x = -5, on the road between its waypoints.
    runSeconds(2);
    busOntoWalker();
    ASSERT_TRUE(frozen());
    ASSERT_TRUE(offerOpen());
    Vector3 stoppedAt = object("Walker").position();

    GameObject* point = world->CreateGameObject("RespawnPoint");
    // 30 units short of the crossing at z = 100, so the respawned bus does not touch the walker at
    // once.
    point->setPosition({0, 1, 70});
    bus().AddComponent<CarLights>()->mySpwanTransform = point;
    GuiManager::instance->Reward();
    runSeconds(0.5);
    // These must hold before the second hit, or its checks would pass on state left from the
    // first.
    ASSERT_FALSE(frozen());
    ASSERT_FALSE(offerOpen());
    ASSERT_FALSE(levelFail::slider);
    EXPECT_EQ(object("Walker").position(), stoppedAt);
    // Drops the ad calls made by the respawn, so the list below holds the second hit's alone.
    ads();

    busOntoWalker();
    // The walker's go is already false here, so a stopped walker must still react to contact.
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(offerOpen());
    EXPECT_TRUE(levelFail::slider);
    EXPECT_EQ(ads(), (std::vector<std::string>{"small_banner_hide"}));
    EXPECT_EQ(object("Walker").position(), stoppedAt);
}

struct Crossing {
    const char* tag;
    bool stops;
};

class WalkerMeetsBody : public WalkerAndBus, public ::testing::WithParamInterface<Crossing> {};

// A body standing in the walker's way at x = -6; only one tagged "Player" counts.
TEST_P(WalkerMeetsBody, OnlyAPlayerBodyStopsTheWalker) {
    GameObject* body = world->CreateGameObject("Obstacle");
    body->tag = GetParam().tag;
    body->setPosition({-6, 1, 100});
    // A trigger does not block movement, so a walker that ignores it passes straight through.
    body->AddComponent<BoxCollider>()->isTrigger = true;
    runSeconds(3);
    EXPECT_EQ(walker().go, !GetParam().stops);
    // The frozen body is Bus0, not the obstacle that was touched: the tag alone decides, wherever
    // the bus stands.
    EXPECT_EQ(frozen(), GetParam().stops);
    EXPECT_EQ(offerOpen(), GetParam().stops);
    EXPECT_EQ(levelFail::slider, GetParam().stops);
    if (GetParam().stops) {
        EXPECT_LT(object("Walker").position().x, -5.f);
    } else {
        // Walked on for the full 3 s: -8 + 4.5 = -3.5, past the obstacle at -6.
        EXPECT_NEAR(object("Walker").position().x, -8.f + 1.5f * 3.f, 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, WalkerMeetsBody,
                         ::testing::Values(Crossing{"Player", true}, Crossing{"Human", false},
                                           Crossing{"Untagged", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
}  // namespace nextstop::testing
