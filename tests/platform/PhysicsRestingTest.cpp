// A body that came to rest drops out of the step. Whatever held it, pushed it or pulled it
// must bring it back: a crate left hanging in the air or deaf to a push is the fault.

#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

namespace nextstop::testing {
namespace {

// A crate at rest on a slab, and a second crate at rest on the first.
struct Stack {
    GameObject* slab;
    BoxCollider* slabBox;
    GameObject* crate;
    GameObject* top;
    // The actions receive just this struct, so the physics they may change travels with it.
    Physics* physics;
};

struct WakeCase {
    const char* name;
    std::function<void(Stack&)> act;
    // Where the top crate must have gone a second later, against where it rested.
    std::function<bool(Vector3 rested, Vector3 now)> moved;
};

// Judged against the height where the crate rested, so a small settling into the contact below
// doesn't count as a fall.
bool fell(Vector3 rested, Vector3 now) { return now.y < rested.y - 1.f; }
bool wentEast(Vector3 rested, Vector3 now) { return now.x > rested.x + 0.5f; }

class PhysicsResting : public PhysicsScene, public ::testing::WithParamInterface<WakeCase> {
protected:
    // With unit boxes on a slab whose top is at 0.5, the crate's centre rests near y = 1 and the
    // top one's near y = 2.
    Stack stack() {
        Stack s;
        s.slab = object("Slab", {0, 0, 0});
        s.slabBox = box(s.slab, {4, 1, 4});
        // The floor's top is at -5.5, so a stack that loses its slab has about 6 m to drop, more
        // than the 4.9 m of one second's free fall.
        object("Floor", {0, -6, 0});
        box(world.Find("Floor"), {40, 1, 40});
        s.crate = object("Crate", {0, 1, 0});
        box(s.crate, {1, 1, 1});
        s.crate->AddComponent<Rigidbody>();
        s.top = object("Top", {0, 2, 0});
        box(s.top, {1, 1, 1});
        s.top->AddComponent<Rigidbody>();
        s.physics = &world.physics();
        return s;
    }
};

// This plain test shares the parameterized fixture and must not call GetParam, which has no value
// here.
TEST_F(PhysicsResting, AStackAtRestIsLeftAlone) {
    Stack s = stack();
    seconds(4);
    // Compared exactly after another second: a body still being nudged by the step would get a new
    // version even where its position looks the same.
    const uint64_t version = s.top->transformVersion();
    const Vector3 at = s.top->position();
    seconds(1);
    EXPECT_EQ(s.top->transformVersion(), version) << "a body at rest is no longer moved by the step";
    EXPECT_EQ(s.top->position(), at);
    EXPECT_EQ(s.top->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
    EXPECT_NEAR(at.y, 2, 0.05f);
}

TEST_P(PhysicsResting, WhatChangesAroundARestingBodyWakesIt) {
    Stack s = stack();
    // The stack must be at rest before the change, or the top crate would respond without having
    // to be woken.
    seconds(4);
    const Vector3 rested = s.top->position();
    GetParam().act(s);
    seconds(1);
    EXPECT_TRUE(GetParam().moved(rested, s.top->position()))
        << "rested at " << rested.x << ", " << rested.y << "; now at " << s.top->position().x << ", "
        << s.top->position().y;
}

// Cases pair a change with the direction the top crate must take. Moved to x = 3, for example, it
// spans 2.5 to 3.5, past the slab's edge at x = 2, and drops to the floor.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsResting,
    ::testing::Values(
        WakeCase{"SlabDestroyed", [](Stack& s) { Destroy(s.slab); }, fell},
        WakeCase{"SlabMovedAway", [](Stack& s) { s.slab->setPosition({20, 0, 0}); }, fell},
        WakeCase{"SlabColliderDisabled", [](Stack& s) { s.slabBox->enabled = false; }, fell},
        WakeCase{"SlabTurnedTrigger", [](Stack& s) { s.slabBox->isTrigger = true; }, fell},
        WakeCase{"SlabShrunkAway",
                 [](Stack& s) {
                     // Together these put the slab's box at x = 4.9 to 5.1, well clear of the
                     // crates, which end at x = 0.5. The object itself stays where it is.
                     s.slabBox->size = {0.2f, 1, 0.2f};
                     s.slabBox->center = {5, 0, 0};
                 },
                 fell},
        WakeCase{"BodyBelowDestroyed", [](Stack& s) { Destroy(s.crate); }, fell},
        WakeCase{"BodyBelowTurnedKinematicAndPulledDown",
                 [](Stack& s) {
                     // Made kinematic before it is moved, so the step leaves the crate where the
                     // next line puts it.
                     s.crate->GetComponent<Rigidbody>()->isKinematic = true;
                     s.crate->setPosition({0, -4.5f, 0});
                 },
                 fell},
        WakeCase{"VelocitySet", [](Stack& s) { s.top->GetComponent<Rigidbody>()->setVelocity({3, 0, 0}); },
                 wentEast},
        WakeCase{"ForceAdded", [](Stack& s) { s.top->GetComponent<Rigidbody>()->AddForce({600, 0, 0}); },
                 wentEast},
        WakeCase{"GravityTurned", [](Stack& s) { s.physics->setGravity({9.81f, 0, 0}); }, wentEast},
        WakeCase{"ObjectMovedOffTheEdgeByCode", [](Stack& s) { s.top->setPosition({3, 2, 0}); }, fell},
        WakeCase{"StruckByAnotherBody",
                 [](Stack& s) {
                     (void)s;
                     // The stack carries no world, so the ball is made in the current one.
                     GameObject* ball = World::current().CreateGameObject("Ball");
                     // Level with the top crate: the ball's underside at 1.6 clears the lower
                     // crate's top at 1.5, so it strikes the top one alone. From its front at x =
                     // -2.6 to the crate's side at -0.5 is 2.1 m, under 0.2 s at 12 m/s.
                     ball->setPosition({-3, 2, 0});
                     auto* c = ball->AddComponent<SphereCollider>();
                     c->radius = 0.4f;
                     auto* rb = ball->AddComponent<Rigidbody>();
                     rb->mass = 5;
                     // Without this the ball would sink on its way and could catch the lower
                     // crate.
                     rb->useGravity = false;
                     rb->setVelocity({12, 0, 0});
                 },
                 wentEast}),
    [](const ::testing::TestParamInfo<WakeCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace nextstop::testing
