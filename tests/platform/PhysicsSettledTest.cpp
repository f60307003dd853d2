// A static collider that stood unchanged for a while is no longer looked at every step.
// Moving it or anything above it is still seen by a ray at once and by triggers at the next
// step; a field written straight to it is seen within half a second.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

namespace nextstop::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A ledge under a plinth under a base, all at the origin, beside a zone at x = 6.
struct Ledge {
    GameObject* base;
    GameObject* plinth;
    GameObject* ledge;
    BoxCollider* box;
    GameObject* holder;  // stands inside the zone
};

class PhysicsSettled : public PhysicsScene {
protected:
    Ledge build() {
        triggerBox("Zone", {6, 0, 0}, {2, 2, 2});
        Ledge l;
        l.base = object("Base", {0, 0, 0});
        l.plinth = object("Plinth", {0, 0, 0}, l.base);
        l.ledge = object("Ledge", {0, 0, 0}, l.plinth);
        l.box = box(l.ledge, {2, 1, 2});
        l.ledge->AddComponent<TriggerProbe>();
        l.holder = object("Holder", {6, 0, 0});
        object("Ball", {-20, 50, 0})->AddComponent<Rigidbody>();  // something moves every step
        seconds(3);  // well past settling
        return l;
    }
    static bool hitsAt(float x) { return Physics::Raycast({x, 10, 0}, {0, -1, 0}, 20).has_value(); }
};

struct SettledMove {
    const char* name;
    std::function<void(Ledge&)> move;
    friend void PrintTo(const SettledMove& c, std::ostream* os) { *os << c.name; }
};

class PhysicsSettledMoved : public PhysicsSettled, public ::testing::WithParamInterface<SettledMove> {};

TEST_P(PhysicsSettledMoved, IsFollowedAtTheNextStep) {
    Ledge l = build();
    ASSERT_THAT(TriggerLog::lines, IsEmpty());
    ASSERT_FALSE(hitsAt(6));
    GetParam().move(l);
    EXPECT_TRUE(hitsAt(6)) << "a ray sees the move before any step";
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Ledge", "Ledge enter Zone"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsSettledMoved,
    ::testing::Values(SettledMove{"OwnPosition", [](Ledge& l) { l.ledge->setPosition({6, 0, 0}); }},
                      SettledMove{"ParentPosition", [](Ledge& l) { l.plinth->setPosition({6, 0, 0}); }},
                      SettledMove{"GrandparentTurned",
                                  [](Ledge& l) {
                                      l.base->setPosition({3, 0, 0});
                                      l.plinth->setLocalPosition({-3, 0, 0});  // still at the origin
                                      l.base->setLocalRotation(Quaternion::Euler({0, 180, 0}));
                                  }},
                      SettledMove{"Reparented", [](Ledge& l) { l.ledge->SetParent(l.holder, false); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct SettledField {
    const char* name;
    std::function<void(BoxCollider&)> write;
    float rayX;
    bool hitsAfter;
    friend void PrintTo(const SettledField& c, std::ostream* os) { *os << c.name; }
};

class PhysicsSettledField : public PhysicsSettled, public ::testing::WithParamInterface<SettledField> {};

TEST_P(PhysicsSettledField, IsSeenWithinHalfASecond) {
    const SettledField& c = GetParam();
    Ledge l = build();
    ASSERT_NE(hitsAt(c.rayX), c.hitsAfter);
    c.write(*l.box);
    seconds(0.5f);
    EXPECT_EQ(hitsAt(c.rayX), c.hitsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsSettledField,
    ::testing::Values(SettledField{"Size", [](BoxCollider& b) { b.size = {14, 1, 2}; }, 6, true},
                      SettledField{"Centre", [](BoxCollider& b) { b.center = {6, 0, 0}; }, 6, true},
                      SettledField{"BecomesTrigger", [](BoxCollider& b) { b.isTrigger = true; }, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The journal of moved objects must not hold on to one that is gone.
TEST_F(PhysicsSettled, AnObjectMovedThenDestroyedIsForgotten) {
    Ledge l = build();
    l.plinth->setPosition({6, 0, 0});
    world.Destroy(l.plinth);
    frames(2);
    EXPECT_FALSE(hitsAt(6));
    EXPECT_FALSE(hitsAt(0));
}

}  // namespace
}  // namespace nextstop::testing
