// Solid contacts: a body running into something is one collision for both sides, heard
// between steps, with how hard it hit; resting or sliding against it says nothing more,
// and triggers are never run into.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace nextstop::testing {
namespace {

using ::testing::ElementsAre;

struct Heard {
    std::string line;  // "Hearer hit Other"
    Collision hit;
};

struct CollisionLog {
    static inline std::vector<Heard> heard;
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const Heard& h : heard) out.push_back(h.line);
        return out;
    }
};

class CollisionProbe : public Behaviour {
public:
    void OnCollisionEnter(const Collision& hit) override {
        CollisionLog::heard.push_back({gameObject().name + " hit " + hit.collider->gameObject().name, hit});
    }
    static void describe(Describe<CollisionProbe>& d) { d.base<Behaviour>(); }
};

class PhysicsCollisions : public PhysicsScene {
protected:
    PhysicsCollisions() {
        TypeRegistry::add<CollisionProbe>("CollisionProbe");
        CollisionLog::heard.clear();
    }
    ~PhysicsCollisions() override { CollisionLog::heard.clear(); }

    GameObject* wall(const char* name, Vector3 position, Vector3 size) {
        GameObject* o = object(name, position);
        box(o, size);
        o->AddComponent<CollisionProbe>();
        return o;
    }
    GameObject* crate(const char* name, Vector3 position, bool gravity = true) {
        GameObject* o = object(name, position);
        box(o, {1, 1, 1});
        o->AddComponent<Rigidbody>()->useGravity = gravity;
        o->AddComponent<CollisionProbe>();
        return o;
    }
};

TEST_F(PhysicsCollisions, ADroppedBoxHitsTheFloorOnceAtTheSpeedItFell) {
    wall("Floor", {0, 0, 0}, {10, 1, 10});     // top at 0.5
    GameObject* box = crate("Crate", {0, 5.5f, 0});  // falls 4.5 m
    seconds(3);  // lands after about a second, then rests
    ASSERT_THAT(CollisionLog::lines(), ElementsAre("Floor hit Crate", "Crate hit Floor"));
    const Collision& floor = CollisionLog::heard[0].hit;
    const Collision& onCrate = CollisionLog::heard[1].hit;
    EXPECT_NEAR(onCrate.speed, std::sqrt(2 * 9.81f * 4.5f), 0.5f);
    EXPECT_FLOAT_EQ(floor.speed, onCrate.speed);
    EXPECT_GT(onCrate.impulse, 0);
    EXPECT_GT(Vector3::Dot(onCrate.normal, Vector3::up()), 0.99f) << "out of the floor, toward the crate";
    EXPECT_LT(Vector3::Dot(floor.normal, Vector3::up()), -0.99f);
    EXPECT_NEAR(onCrate.point.y, 0.5f, 0.1f);
    EXPECT_NEAR(box->position().y, 1.f, 0.05f) << "at rest on the floor";

    // Lifted and dropped again, it comes apart from the floor and hits afresh.
    box->setPosition({0, 2.5f, 0});
    seconds(2);
    EXPECT_EQ(CollisionLog::heard.size(), 4u);
}

TEST_F(PhysicsCollisions, PairsAreHeardInCreationOrderWhateverTheirNames) {
    wall("Floor", {0, 0, 0}, {10, 1, 10});
    crate("B", {-2, 1.5f, 0});
    crate("A", {2, 1.5f, 0});  // landing in the same step as B
    seconds(1);
    EXPECT_THAT(CollisionLog::lines(), ElementsAre("Floor hit B", "B hit Floor", "Floor hit A", "A hit Floor"));
}

TEST_F(PhysicsCollisions, TriggersAreFallenThroughNotHit) {
    triggerBox("Zone", {0, 3, 0}, {4, 2, 4})->AddComponent<CollisionProbe>();
    wall("Floor", {0, 0, 0}, {10, 1, 10});
    crate("Crate", {0, 6, 0});
    seconds(2);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Crate", "Zone exit Crate"));
    EXPECT_THAT(CollisionLog::lines(), ElementsAre("Floor hit Crate", "Crate hit Floor"));
}

// The collider on a child of the body: its own object and the body's hear it.
TEST_F(PhysicsCollisions, TheBodysObjectHearsAHitOnAChildsCollider) {
    wall("Floor", {0, 0, 0}, {10, 1, 10});
    GameObject* bus = object("Bus", {0, 2, 0});
    bus->AddComponent<Rigidbody>();
    bus->AddComponent<CollisionProbe>();
    GameObject* bumper = object("Bumper", {0, 0, 0}, bus);
    bumper->setLocalPosition({0, -0.5f, 0});
    box(bumper, {1, 1, 1});
    bumper->AddComponent<CollisionProbe>();
    seconds(1);
    EXPECT_THAT(CollisionLog::lines(), ElementsAre("Floor hit Bumper", "Bumper hit Floor", "Bus hit Floor"));
}

struct Approach {
    const char* name;
    Vector3 velocity;       // of the crate, with no gravity, toward the wall at x = 3
    bool wallMoves;         // the wall a body coming the other way at -velocity.x
    float speed;            // heard, closing along the normal
};

class PhysicsCollisionRuns : public PhysicsCollisions, public ::testing::WithParamInterface<Approach> {};

TEST_P(PhysicsCollisionRuns, SpeedIsHowFastTheyClosedAlongTheNormal) {
    const Approach& run = GetParam();
    GameObject* other = wall("Wall", {3, 0, 0}, {1, 4, 40});
    if (run.wallMoves) {
        auto* rb = other->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->setVelocity({-run.velocity.x, 0, 0});
    }
    GameObject* mover = crate("Crate", {0, 0, 0}, false);
    mover->GetComponent<Rigidbody>()->setVelocity(run.velocity);
    seconds(3);  // it scrapes along the wall from the first touch on
    ASSERT_THAT(CollisionLog::lines(), ElementsAre("Wall hit Crate", "Crate hit Wall"));
    const Collision& hit = CollisionLog::heard[1].hit;
    EXPECT_NEAR(hit.speed, run.speed, 0.2f);
    EXPECT_GT(Vector3::Dot(hit.normal, -Vector3::right()), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Runs, PhysicsCollisionRuns,
                         ::testing::Values(Approach{"HeadOn", {6, 0, 0}, false, 6},
                                           Approach{"Glancing", {6, 0, 6}, false, 6},
                                           Approach{"BothMoving", {5, 0, 0}, true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Resting against something is one collision; taken out of physics and back it is a new one.
TEST_F(PhysicsCollisions, AColliderThatLeavesAndComesBackHitsAfresh) {
    GameObject* floor = wall("Floor", {0, 0, 0}, {10, 1, 10});
    crate("Crate", {0, 1.5f, 0});
    seconds(1);
    ASSERT_EQ(CollisionLog::heard.size(), 2u);
    floor->SetActive(false);  // and back before the next step
    floor->SetActive(true);
    seconds(1);
    EXPECT_EQ(CollisionLog::heard.size(), 4u);
}

}  // namespace
}  // namespace nextstop::testing
