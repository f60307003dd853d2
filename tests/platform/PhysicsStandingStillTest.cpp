// Physics skips the colliders whose objects stood still and the trigger pairs neither side of
// which moved. Every way of moving a collider must still be seen: by triggers at the next step
// and by a ray at once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

namespace nextstop::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A crate on a child of `Mount` (under `Base`), moved into the zone at the origin and out again.
struct Rig {
    // The base stands at x = 5 with mount and crate on it, out of reach of the zone, which spans
    // -1 to 1.
    GameObject* base;
    GameObject* mount;
    GameObject* crate;
    BoxCollider* box;
    GameObject* holder;  // stands inside the zone
};

struct MoveCase {
    const char* name;
    // Both run on the same rig, so out starts from whatever in left behind. In must bring the box
    // over x = 0.5, where the ray goes down, and out must clear both the ray and the zone.
    std::function<void(Rig&)> in, out;
};

class PhysicsStandingStill : public PhysicsScene, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PhysicsStandingStill, EveryWayOfMovingAColliderIsSeen) {
    const MoveCase& c = GetParam();
    triggerBox("Zone", {0, 0, 0}, {2, 2, 2});
    Rig rig;
    rig.base = object("Base", {5, 0, 0});
    rig.mount = object("Mount", {0, 0, 0}, rig.base);
    // The position given to object is a world one, which would leave the mount at the origin.
    // Zeroing the local position puts it on the base at x = 5, and the crate is treated the same
    // way below.
    rig.mount->setLocalPosition({0, 0, 0});
    rig.crate = object("Crate", {0, 0, 0}, rig.mount);
    rig.crate->setLocalPosition({0, 0, 0});
    rig.box = box(rig.crate, {1, 1, 1});
    rig.crate->AddComponent<TriggerProbe>();
    // The crate reparented here without keeping its world place has a local position of zero, so
    // it lands at x = 0.5, inside the zone.
    rig.holder = object("Holder", {0.5f, 0, 0});
    // Physics gets to know the rig at rest first, so the move that follows is a change to
    // something already seen as standing still.
    frames(3);
    ASSERT_THAT(TriggerLog::lines, IsEmpty());
    auto hit = Physics::Raycast({0.5f, 10, 0}, {0, -1, 0}, 20);
    EXPECT_FALSE(hit) << "the zone is a trigger, the crate still away";

    c.in(rig);
    // Cast before a frame runs: rays must not wait for the step to learn of a move.
    hit = Physics::Raycast({0.5f, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit) << "a ray sees the move before any step";
    EXPECT_EQ(hit->collider, rig.box);
    frames(1);
    // Both sides carry a probe, so one overlap is two lines, the zone's first.
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone enter Crate", "Crate enter Zone"));
    frames(3);
    EXPECT_EQ(TriggerLog::lines.size(), 2u) << "standing still inside is no new event";

    // Emptied so that the later check sees the exits alone.
    TriggerLog::lines.clear();
    c.out(rig);
    EXPECT_FALSE(Physics::Raycast({0.5f, 10, 0}, {0, -1, 0}, 20));
    frames(1);
    EXPECT_THAT(TriggerLog::lines, ElementsAre("Zone exit Crate", "Crate exit Zone"));
}

// The first value in each case is chosen to reach x = 0.5. The crate starts at 5, so a local
// offset or a box centre of -4.5 does it, while a box 10 wide stays centred at 5 and spans 0 to
// 10.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsStandingStill,
    ::testing::Values(
        MoveCase{"OwnPosition", [](Rig& r) { r.crate->setPosition({0.5f, 0, 0}); },
                 [](Rig& r) { r.crate->setPosition({5, 0, 0}); }},
        MoveCase{"OwnLocalPosition", [](Rig& r) { r.crate->setLocalPosition({-4.5f, 0, 0}); },
                 [](Rig& r) { r.crate->setLocalPosition({0, 0, 0}); }},
        MoveCase{"ParentPosition", [](Rig& r) { r.mount->setPosition({0.5f, 0, 0}); },
                 [](Rig& r) { r.mount->setPosition({5, 0, 0}); }},
        MoveCase{"GrandparentTurned",
                 [](Rig& r) {
                     // The base's move and the crate's offset cancel out, 2.75 + 2.25 = 5, so the
                     // half turn alone carries the crate across: 2.75 - 2.25 = 0.5. Undoing the
                     // turn is then enough to take it out.
                     r.base->setPosition({2.75f, 0, 0});
                     r.crate->setLocalPosition({2.25f, 0, 0});           // still at x = 5
                     r.base->setLocalRotation(Quaternion::Euler({0, 180, 0}));  // now at x = 0.5
                 },
                 [](Rig& r) { r.base->setLocalRotation(Quaternion::identity()); }},
        MoveCase{"GrandparentScaled",
                 [](Rig& r) {
                     r.crate->setLocalPosition({0, 0, 0});
                     // Unscaled, the box is centred at 4.1 and still clear of the zone. Scaled by
                     // 5 the offset becomes -4.5, so the centre is at 0.5 and the box spans -2 to
                     // 3.
                     r.box->center = {-0.9f, 0, 0};
                     r.base->setLocalScale({5, 1, 1});  // the centre 4.5 to the left, the crate 5 wide
                 },
                 [](Rig& r) { r.base->setLocalScale({1, 1, 1}); }},
        MoveCase{"Reparented", [](Rig& r) { r.crate->SetParent(r.holder, false); },
                 [](Rig& r) { r.crate->SetParent(r.mount, false); }},
        MoveCase{"CentreField", [](Rig& r) { r.box->center = {-4.5f, 0, 0}; },
                 [](Rig& r) { r.box->center = {0, 0, 0}; }},
        MoveCase{"SizeField", [](Rig& r) { r.box->size = {10, 1, 1}; },
                 [](Rig& r) { r.box->size = {1, 1, 1}; }}),
    [](const auto& info) { return info.param.name; });

// Each change to an object or any of its parents gives it a new transform version; reading
// does not, nor does a change to an object beside it.
struct VersionCase {
    const char* name;
    // The leaf's version is the one compared; the other objects are there to be changed around it.
    std::function<void(GameObject& top, GameObject& middle, GameObject& leaf, GameObject& beside)> change;
    bool changesLeaf;
};

class TransformVersion : public PhysicsScene, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(TransformVersion, ChangesWithTheObjectOrAParent) {
    GameObject* top = object("Top", {1, 2, 3});
    GameObject* middle = object("Middle", {0, 1, 0}, top);
    GameObject* leaf = object("Leaf", {0, 0, 1}, middle);
    // A sibling of the leaf under the same parent, to show that a change beside it isn't taken for
    // one above it.
    GameObject* beside = object("Beside", {0, 0, -1}, middle);
    const uint64_t before = leaf->transformVersion();
    GetParam().change(*top, *middle, *leaf, *beside);
    // Versions are tested just for being different; nothing here relies on their size or on how
    // far they advance.
    EXPECT_EQ(leaf->transformVersion() != before, GetParam().changesLeaf);
}

// The writing cases set values that differ from what was built, such as the leaf going from z = 1
// to 0. Writing the value an object already has is not covered by this table.
INSTANTIATE_TEST_SUITE_P(
    Table, TransformVersion,
    ::testing::Values(
        VersionCase{"Reading",
                    [](GameObject& t, GameObject&, GameObject& l, GameObject&) {
                        (void)l.position(), (void)l.rotation(), (void)l.lossyScale(), (void)t.forward();
                    },
                    false},
        VersionCase{"Beside", [](GameObject&, GameObject&, GameObject&, GameObject& b) { b.setPosition({9, 9, 9}); },
                    false},
        VersionCase{"OwnPosition", [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.setPosition({0, 0, 0}); },
                    true},
        VersionCase{"OwnRotation",
                    [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.setRotation(Quaternion::Euler({0, 10, 0})); },
                    true},
        VersionCase{"OwnTurn", [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.Rotate({0, 1, 0}, 5); }, true},
        VersionCase{"ParentScale",
                    [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.setLocalScale({2, 2, 2}); }, true},
        VersionCase{"TopLocalPosition",
                    [](GameObject& t, GameObject&, GameObject&, GameObject&) { t.setLocalPosition({0, 0, 0}); }, true},
        VersionCase{"TopLooksAway",
                    [](GameObject& t, GameObject&, GameObject&, GameObject&) { t.LookAt(Vector3{10, 0, 0}); }, true},
        VersionCase{"Reparented",
                    [](GameObject&, GameObject&, GameObject& l, GameObject& b) { l.SetParent(&b, false); }, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace nextstop::testing
