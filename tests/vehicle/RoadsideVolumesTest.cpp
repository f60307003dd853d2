// Roadside volumes the bus drives through: traffic brought out and taken away by tagged
// bodies crossing, and stones dropped on the bus. Bodies are moved by position into real
// trigger volumes and physics reports the crossings.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/ClassRegistry.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "vehicle/MoveVehicles.h"
#include "vehicle/fallingStones.h"

namespace nextstop::testing {
namespace {

using ::testing::HasSubstr;

// Builds small worlds by hand and moves tagged boxes through a trigger volume at the origin, to
// see what two behaviours do to other objects. zone() makes the volume and attaches the behaviour,
// body() parks a box at kOutside, and moveTo() places it and runs one frame so that physics
// reports the crossing. The traffic tests then read which vehicles are active, and the rockfall
// tests whether the stones are still kinematic and how high they are. Each test fills the
// behaviour's list before the first frame runs.
constexpr float kFrame = 1.f / 60.f;
// The zone's box is 4 wide and a body's is 1, so 20 away leaves them well apart.
const Vector3 kOutside{0, 0, -20};

class RoadsideVolume : public ::testing::Test {
protected:
    RoadsideVolume() {
        registerAllClasses();
        // The log is shared between tests, and some below count its entries, so leftovers would
        // fail them.
        Log::Reset();
    }

    // A trigger volume at the origin holding the behaviour under test.
    template <class T>
    T& zone() {
        GameObject* o = world.CreateGameObject("Zone");
        addBox(o, {4, 4, 4}, true);
        return *o->AddComponent<T>();
    }
    // A solid box with no rigidbody, off the zone until driven in.
    GameObject* body(const std::string& tag) {
        GameObject* o = world.CreateGameObject("Body");
        o->tag = tag;
        o->setPosition(kOutside);
        addBox(o, {1, 1, 1}, false);
        return o;
    }
    static void addBox(GameObject* o, Vector3 size, bool trigger) {
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
    }
    void moveTo(GameObject* o, Vector3 at) {
        o->setPosition(at);
        frames(1);
    }
    // Steps are a sixtieth of a second, so frames(30) is half a second of game time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }

    World world;
};

// --- traffic --------------------------------------------------------------------------------------

struct Shown {
    // The expected active state of each vehicle at one moment of the crossing.
    bool first, second;
};

struct Crossing {
    const char* name;
    const char* tag;
    bool startActive;  // both vehicles
    Shown afterEnter;
    Shown afterExit;
    friend void PrintTo(const Crossing& c, std::ostream* os) { *os << c.name; }
};

class Traffic : public RoadsideVolume, public ::testing::WithParamInterface<Crossing> {};

TEST_P(Traffic, TaggedBodiesBringVehiclesOutGoingInAndTakeThemAwayGoingOut) {
    const Crossing& c = GetParam();
    MoveVehicles& traffic = zone<MoveVehicles>();
    GameObject* first = world.CreateGameObject("Vehicle1");
    GameObject* second = world.CreateGameObject("Vehicle2");
    first->SetActive(c.startActive);
    second->SetActive(c.startActive);
    traffic.vehicles = {first, second};
    GameObject* crossing = body(c.tag);
    // Runs one frame with the body still outside, so that the next move is a change from outside
    // to inside.
    frames(1);

    moveTo(crossing, {0, 0, 0});
    EXPECT_EQ(first->activeSelf(), c.afterEnter.first) << "first, after entering";
    EXPECT_EQ(second->activeSelf(), c.afterEnter.second) << "second, after entering";
    moveTo(crossing, kOutside);
    EXPECT_EQ(first->activeSelf(), c.afterExit.first) << "first, after leaving";
    EXPECT_EQ(second->activeSelf(), c.afterExit.second) << "second, after leaving";
    // No case may log anything, including those whose tag the zone ignores.
    EXPECT_THAT(Log::Take(), ::testing::IsEmpty());
}

// Tags v1 and v2 act on entry and leave things alone on exit; v1off and v2off do the reverse. Each
// starts from the state opposite to its effect so the change shows: v1off begins with both
// vehicles out, still has {true, true} after entering, and reaches {false, true} on leaving.
INSTANTIATE_TEST_SUITE_P(
    Tags, Traffic,
    ::testing::Values(Crossing{"v1", "v1", false, {true, false}, {true, false}},
                      Crossing{"v2", "v2", false, {false, true}, {false, true}},
                      Crossing{"v1off", "v1off", true, {true, true}, {false, true}},
                      Crossing{"v2off", "v2off", true, {true, true}, {true, false}},
                      Crossing{"OtherTagWithVehiclesAway", "Player", false, {false, false}, {false, false}},
                      Crossing{"OtherTagWithVehiclesOut", "Untagged", true, {true, true}, {true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadsideVolume, TrafficWithASecondVehicleMissingLogsItAndGoesOn) {
    MoveVehicles& traffic = zone<MoveVehicles>();
    GameObject* first = world.CreateGameObject("Vehicle1");
    first->SetActive(false);
    // Only one vehicle is listed, so the tag v2 asks for an entry that isn't there.
    traffic.vehicles = {first};
    GameObject* crossing = body("v2");
    frames(1);
    moveTo(crossing, {0, 0, 0});
    std::vector<std::string> log = Log::Take();
    // Asserted, not just expected, because the next line reads log[0].
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], HasSubstr("MoveVehicles.OnTriggerEnter on \"Zone\""));
    // Retagged while still inside. Leaving as v1 changes nothing, and the fresh entry must then
    // bring the first vehicle out, which shows that the earlier failure did not stop the behaviour
    // from receiving crossings.
    crossing->tag = "v1";
    moveTo(crossing, kOutside);
    moveTo(crossing, {0, 0, 0});
    EXPECT_TRUE(first->activeSelf());
}

// --- falling stones ---------------------------------------------------------------------------------

class Rockfall : public RoadsideVolume, public ::testing::WithParamInterface<const char*> {
protected:
    // Two stones held up in the air beside the zone.
    fallingStones& build() {
        fallingStones& fall = zone<fallingStones>();
        for (int i = 0; i < 2; ++i) {
            GameObject* stone = world.CreateGameObject("Stone" + std::to_string(i));
            stone->setPosition({10.f + 3.f * i, 20, 0});
            stone->AddComponent<SphereCollider>();
            auto* rb = stone->AddComponent<Rigidbody>();
            // Gravity does not move a kinematic body, so the stones hang at height 20 until this
            // flag is cleared.
            rb->isKinematic = true;
            stones.push_back(stone);
            // The behaviour works from its own list; the fixture's copy is there for the tests to
            // inspect the same stones.
            fall.stones.push_back(stone);
        }
        return fall;
    }
    bool kinematic(int i) const { return stones[i]->GetComponent<Rigidbody>()->isKinematic; }

    std::vector<GameObject*> stones;
};

// A plain TEST_F on a parameterised fixture: no parameter is set here, so GetParam() must not be
// called.
TEST_F(Rockfall, TheBusDrivingInReleasesEveryStone) {
    build();
    GameObject* bus = body("Player");
    frames(5);
    moveTo(bus, {0, 0, 0});
    // At 9.81 m/s² half a second of falling covers about 1.2 m, from 20 to roughly 18.8, which
    // only just passes the limit of 19 below. Fewer frames could fail the test even though the
    // stones were released.
    frames(30);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(kinematic(i)) << "Stone" << i;
        EXPECT_LT(stones[i]->position().y, 19.f) << "Stone" << i << " has fallen";
    }
}

TEST_P(Rockfall, AnythingElseLeavesThemHanging) {
    build();
    GameObject* other = body(GetParam());
    frames(5);
    moveTo(other, {0, 0, 0});
    frames(30);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(kinematic(i)) << "Stone" << i;
        // The height is checked as well as the flag, so a stone that dropped and was then frozen
        // again would be caught.
        EXPECT_FLOAT_EQ(stones[i]->position().y, 20.f) << "Stone" << i;
    }
}

// The lower-case "player" shows that the tag must match in case, and "v1" that a tag with a
// meaning for traffic has none here.
INSTANTIATE_TEST_SUITE_P(Tags, Rockfall, ::testing::Values("Untagged", "player", "v1"),
                         [](const auto& info) { return std::string(info.param) + "Tag"; });

}  // namespace
}  // namespace nextstop::testing
