// Rigid bodies on static geometry: falling, resting, constraints, fixed steps, rays.

#include "platform/Physics.h"

#include <functional>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "PhysicsScene.h"

namespace nextstop::testing {
namespace {

// Slack in metres for places where a body comes to rest or arrives, since contacts and stepping
// don't land on the exact figure.
constexpr float kTolerance = 0.05f;

class PhysicsBodies : public PhysicsScene {
protected:
    // A 10 x 1 x 10 floor whose top is at y = 0.5.
    GameObject* floor() {
        GameObject* f = object("Floor", {0, 0, 0});
        box(f, {10, 1, 10});
        return f;
    }
    // The default radius puts a ball at rest on the floor at y = 1, a height several tests rely
    // on.
    std::pair<GameObject*, Rigidbody*> ball(Vector3 at, float radius = 0.5f) {
        GameObject* o = object("Ball", at);
        sphere(o, radius);
        return {o, o->AddComponent<Rigidbody>()};
    }
};

TEST_F(PhysicsBodies, SphereFallsUnderGravityAndRestsOnStaticBox) {
    floor();
    auto [o, rb] = ball({0, 5, 0});
    seconds(0.5f);
    // Free fall for half a second: 5 - g t^2 / 2.
    EXPECT_NEAR(o->position().y, 5.f - 0.5f * 9.81f * 0.25f, 0.1f);
    // Half a second of gravity gives about -4.9 m/s, so the bound leaves room for stepping.
    EXPECT_LT(rb->velocity().y, -4.f);
    seconds(2.5f);
    EXPECT_NEAR(o->position().y, 1.f, kTolerance);  // floor top 0.5 plus the radius
    EXPECT_NEAR(rb->velocity().magnitude(), 0.f, 0.05f);
}

TEST_F(PhysicsBodies, ScaledObjectCollidesWithItsScaledShape) {
    floor();
    auto [o, rb] = ball({0, 5, 0});
    // Scaled after the collider and body were added but before the first step, so the shape must
    // be built from the scale it has by then.
    o->setLocalScale({2, 2, 2});
    seconds(3);
    EXPECT_NEAR(o->position().y, 1.5f, kTolerance);  // radius 0.5 doubled
}

TEST_F(PhysicsBodies, ChildCollidersFormTheBodysShape) {
    floor();
    GameObject* body = object("Body", {0, 5, 0});
    // The body's object has no collider of its own; its shape comes from the foot alone.
    auto* rb = body->AddComponent<Rigidbody>();
    // The foot hangs 1 m below the body, which would topple on landing and spoil the heights
    // checked below if it could turn.
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    GameObject* foot = object("Foot", {0, 0, 0}, body);
    foot->setLocalPosition({0, -1, 0});
    box(foot, {1, 1, 1});
    // A trigger on the body is no part of its shape: it would hold the body up otherwise.
    GameObject* aura = object("Aura", {0, 0, 0}, body);
    // Were this box solid, it would touch the floor with the body still at y = 4, since 0.5 + 0.5
    // + 3 = 4. Resting at 2 shows that it passed through.
    aura->setLocalPosition({0, -3, 0});
    box(aura, {1, 1, 1}, true);
    seconds(3);
    // The foot's bottom rests on the floor's top: 0.5 + 0.5 for the foot, + 1 up to the body.
    EXPECT_NEAR(body->position().y, 2.f, kTolerance);
    EXPECT_NEAR(foot->position().y, 1.f, kTolerance);
}

// Moves and turns say what must come of pushing and twisting a ball with these settings.
struct ConstraintCase {
    const char* name;
    bool kinematic;
    RigidbodyConstraints constraints;
    bool moves;
    bool turns;
};

class PhysicsConstraints : public PhysicsBodies, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(PhysicsConstraints, ForcesMoveAndTurnOnlyWhatIsFree) {
    const ConstraintCase& c = GetParam();
    auto [o, rb] = ball({0, 5, 0});
    // Starting from a turned pose means that a body snapped back to no rotation would be noticed.
    o->setRotation(Quaternion::Euler(0, 30, 0));
    const Quaternion start = o->rotation();
    rb->isKinematic = c.kinematic;
    rb->constraints = c.constraints;
    // Force and torque are given again before each frame, for half a second. Gravity stays on as
    // well, so a body that must not move has to hold against its weight too.
    for (int i = 0; i < 30; ++i) {
        rb->AddForce({10, 0, 0});
        rb->AddTorque({0, 5, 0});
        world.Frame(1.f / 60.f);
    }
    bool moved = Vector3::Distance(o->position(), {0, 5, 0}) > 0.1f;
    bool turned = Quaternion::Angle(o->rotation(), start) > 1.f;
    EXPECT_EQ(moved, c.moves);
    EXPECT_EQ(turned, c.turns);
    if (!c.turns) {
        // Comparing exactly also catches a frozen rotation that drifts by tiny amounts, which the
        // one degree threshold above would let pass.
        EXPECT_EQ(o->rotation(), start);  // kept exactly, not nearly
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsConstraints,
    ::testing::Values(ConstraintCase{"Free", false, RigidbodyConstraints::None, true, true},
                      ConstraintCase{"FreezeRotation", false, RigidbodyConstraints::FreezeRotation, true, false},
                      ConstraintCase{"FreezeAll", false, RigidbodyConstraints::FreezeAll, false, false},
                      ConstraintCase{"Kinematic", true, RigidbodyConstraints::None, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A static collider that has stood for a while, with other things moving meanwhile, is moved
// or resized under a held ball: released, the ball rests on it where it stands now.
struct LedgeCase {
    const char* name;
    // Gets the parent, the collider's object and the collider, so a case can move the shape at any
    // of these three levels.
    std::function<void(GameObject& plinth, GameObject& ledge, BoxCollider& box)> move;
    friend void PrintTo(const LedgeCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsStaticMoved : public PhysicsBodies, public ::testing::WithParamInterface<LedgeCase> {};

// The ledge starts at the origin, 6 m from the ball. If physics kept its old place, the released
// ball would find nothing under it and fall past the height checked at the end.
TEST_P(PhysicsStaticMoved, BodiesMeetItWhereItStandsNow) {
    GameObject* plinth = object("Plinth", {0, 0, 0});
    GameObject* ledge = object("Ledge", {0, 0, 0}, plinth);
    BoxCollider* shape = box(ledge, {2, 1, 2});
    auto [held, heldBody] = ball({6, 3, 0});
    // Holds the ball at y = 3 while the ledge stands unchanged, so it is released only after the
    // move.
    heldBody->isKinematic = true;
    // Three seconds of free fall cover about 44 m, so from y = 50 this ball is still falling when
    // the test ends.
    ball({-20, 50, 0});  // falls all along, so some transform changes every step
    seconds(1);
    GetParam().move(*plinth, *ledge, *shape);
    heldBody->isKinematic = false;
    seconds(2);
    EXPECT_NEAR(held->position().y, 1.f, kTolerance);  // the ledge's top 0.5 plus the radius
}

// The size case leaves the centre at the origin and widens the box to 14, so it spans -7 to 7 and
// reaches under the ball at x = 6.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsStaticMoved,
    ::testing::Values(LedgeCase{"OwnPosition", [](GameObject&, GameObject& l, BoxCollider&) { l.setPosition({6, 0, 0}); }},
                      LedgeCase{"ParentPosition",
                                [](GameObject& p, GameObject&, BoxCollider&) { p.setPosition({6, 0, 0}); }},
                      LedgeCase{"CentreField", [](GameObject&, GameObject&, BoxCollider& b) { b.center = {6, 0, 0}; }},
                      LedgeCase{"SizeField", [](GameObject&, GameObject&, BoxCollider& b) { b.size = {14, 1, 2}; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodies, SwitchingKinematicOffReturnsTheBodyToTheSimulation) {
    auto [o, rb] = ball({0, 5, 0});
    rb->isKinematic = true;
    seconds(1);
    // Exact, because a kinematic body must not be touched by gravity at all.
    EXPECT_EQ(o->position(), (Vector3{0, 5, 0}));
    rb->isKinematic = false;
    seconds(0.5f);
    // Half a second of falling covers about 1.2 m, to roughly 3.8.
    EXPECT_LT(o->position().y, 4.f);
}

TEST_F(PhysicsBodies, KinematicBodyMovedByGameCodePushesDynamicOnes) {
    floor();
    auto [o, rb] = ball({0, 1, 0});
    // Kept from rolling, the ball is moved by the push and doesn't run ahead by spinning.
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    GameObject* pusher = object("Pusher", {-3, 1, 0});
    box(pusher, {1, 1, 1});
    pusher->AddComponent<Rigidbody>()->isKinematic = true;
    // Lets the ball settle on the floor before the pusher sets off.
    seconds(0.5f);
    // Sixty moves of 0.05 m take the pusher from x = -3 to 0. Its front then stands at 0.5, so a
    // ball of radius 0.5 must have its centre near x = 1.
    for (int i = 0; i < 60; ++i) {  // 3 m to the right in one second
        pusher->setPosition(pusher->position() + Vector3{0.05f, 0, 0});
        world.Frame(1.f / 60.f);
    }
    EXPECT_NEAR(pusher->position().x, 0.f, 1e-3f);  // physics left it where game code put it
    EXPECT_GT(o->position().x, 0.8f);                // the ball was pushed ahead of it
}

TEST_F(PhysicsBodies, DynamicBodyMovedByGameCodeContinuesFromThere) {
    floor();
    auto [o, rb] = ball({0, 1, 0});
    seconds(1);
    o->setPosition({3, 4, 0});
    // One frame is too short for gravity to show within the tolerance, so this tells whether the
    // step took the new place or put the ball back where it had rested.
    world.Frame(1.f / 60.f);
    EXPECT_NEAR(o->position().x, 3.f, 1e-3f);
    EXPECT_NEAR(o->position().y, 4.f, 0.05f);
    seconds(2);
    EXPECT_NEAR(o->position().y, 1.f, kTolerance);
}

TEST_F(PhysicsBodies, VelocitySetByGameCodeCarriesTheBodyAndDragSlowsIt) {
    auto [o, rb] = ball({0, 0, 0});
    // With gravity off and nothing to touch, only the set velocity acts, and it must come through
    // the first second undiminished.
    rb->useGravity = false;
    rb->setVelocity({2, 0, 0});
    seconds(1);
    EXPECT_NEAR(o->position().x, 2.f, kTolerance);
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-3f);
    rb->drag = 1;
    seconds(1);
    // About 1 / (1 + drag dt) per step: e^-1 of the speed after a second.
    EXPECT_NEAR(rb->velocity().x, 2.f * 0.3709f, 0.05f);
}

TEST_F(PhysicsBodies, TimeScaleZeroHoldsEverything) {
    auto [o, rb] = ball({0, 5, 0});
    // Set before time is stopped: the velocity must survive the pause and carry the ball once time
    // runs again.
    rb->setVelocity({1, 0, 0});
    Time::timeScale = 0;
    seconds(1);
    EXPECT_EQ(o->position(), (Vector3{0, 5, 0}));
    // The scale is static and not part of the world. The checks above it don't end the test when
    // they fail, so this line is still reached.
    Time::timeScale = 1;
    seconds(0.5f);
    EXPECT_LT(o->position().y, 4.f);
    EXPECT_GT(o->position().x, 0.4f);
}

TEST_F(PhysicsBodies, ShortFramesAddUpToWholeFixedSteps) {
    auto [o, rb] = ball({0, 5, 0});
    world.Frame(1.f / 150.f);
    world.Frame(1.f / 150.f);
    EXPECT_EQ(o->position().y, 5.f) << "two fifths of a step: nothing yet";
    world.Frame(1.f / 150.f);
    EXPECT_LT(o->position().y, 5.f) << "three fifths more: one step";
    // The last frame is half as long as the others and completes no step. The exact comparison
    // shows that the body stays put between steps instead of being blended toward the next one.
    float afterOne = o->position().y;
    world.Frame(1.f / 300.f);
    EXPECT_EQ(o->position().y, afterOne);
}

TEST_F(PhysicsBodies, InactiveBodyStandsStillAndResumesWhenActive) {
    auto [o, rb] = ball({0, 5, 0});
    // The body component stays enabled; its object being inactive must be enough to keep it out of
    // the step.
    o->SetActive(false);
    seconds(1);
    EXPECT_EQ(o->position(), (Vector3{0, 5, 0}));
    o->SetActive(true);
    seconds(0.5f);
    EXPECT_LT(o->position().y, 4.f);
}

// --- rays ----------------------------------------------------------------------------------

class PhysicsRaycast : public PhysicsBodies {};

TEST_F(PhysicsRaycast, HitsTheBoxAndPassesThroughTriggers) {
    GameObject* f = floor();
    // Spans y = 2.5 to 3.5, right in the ray's way, so a ray that counted triggers would stop at
    // 3.5 and not reach the floor.
    triggerBox("Zone", {0, 3, 0}, {4, 1, 4});
    auto hit = world.physics().raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), f);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    // From y = 10 down to the floor's top at 0.5.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.f, 1e-3f);
}

// A bus rests on its wheel rays: on a long road box they must meet the true surface.
TEST_F(PhysicsRaycast, MeetsTheSurfaceOfAVeryLargeBoxExactly) {
    // Centred at -1 and 2 high, so the surface is at y = 0.
    plainBox("Road", {0, -1, 0}, {400, 2, 2000});
    world.Frame(1.f / 60.f);
    // The starts vary in height and lie as far out as 10 m from the road's end at z = -1000, since
    // an error that grows with the box's size would show there more than at the centre.
    for (Vector3 from : {Vector3{0, 1, 0}, Vector3{1.3f, 1, 5.7f}, Vector3{-97.f, 0.6f, 803.f}, Vector3{150, 2, -990}}) {
        auto hit = world.physics().raycast(from, {0, -1, 0}, 5);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, 0.f, 1e-3f) << from.x << " " << from.z;
    }
}

TEST_F(PhysicsRaycast, MissesWhatIsOutOfReachOrBehind) {
    floor();
    // With a reach of 5 the ray ends at y = 5, above the floor.
    EXPECT_FALSE(world.physics().raycast({0, 10, 0}, {0, -1, 0}, 5));
    EXPECT_FALSE(world.physics().raycast({0, 10, 0}, {0, 1, 0}, 100));
    // A direction of no length is answered with no hit, not with an error.
    EXPECT_FALSE(world.physics().raycast({0, 10, 0}, {0, 0, 0}, 100));
}

TEST_F(PhysicsRaycast, SeesObjectsWhereGameCodeJustPutThemAndNamesTheCollider) {
    floor();
    GameObject* body = object("Body", {0, 20, 0});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    // The collider sits on a child, and the hit must name that child and not the body above it.
    GameObject* roof = object("Roof", {0, 0, 0}, body);
    roof->setLocalPosition({0, 0, 0});
    box(roof, {1, 1, 1});
    // The roof comes along to y = 4, which puts its top at 4.5.
    body->setPosition({0, 4, 0});  // no physics step since
    auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), roof);
    EXPECT_NEAR(hit->point.y, 4.5f, 1e-3f);
    // Switching the object off must also count at once, so the same ray now goes on to the floor.
    roof->SetActive(false);
    hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "Floor");
}

// Rays cast again and again in one place, as a bus's wheels are, see what comes there, what
// moves in, about and out, and what goes.
TEST_F(PhysicsRaycast, RaysCastOverAndOverInOnePlaceSeeEveryChangeThere) {
    floor();
    GameObject* later = plainBox("Later", {10, 1, 0});  // away from where the rays go
    auto down = [&](float x) { return world.physics().raycast({x, 3, 0}, {0, -1, 0}, 5); };
    // Puts the name and height of what was hit into one string, so a failed check shows both, or
    // "nothing" for a miss.
    auto topAt = [&](float x) {
        auto hit = down(x);
        return hit ? hit->collider->gameObject().name + " " + std::to_string(hit->point.y) : std::string("nothing");
    };
    // Casting several times first, at x = 0 to 0.9, gives any result kept from earlier rays the
    // chance to turn up as a stale answer below.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(topAt(0.3f * float(i)), "Floor 0.500000");
    GameObject* crate = plainBox("Crate", {0.5f, 1, 0});
    EXPECT_EQ(topAt(0.5f), "Crate 1.500000") << "come";
    crate->setPosition({0.5f, 1.5f, 0});
    EXPECT_EQ(topAt(0.5f), "Crate 2.000000") << "moved about";
    // Here the box spans x = -0.3 to 0.7 and lies over the crate at the ray's x = 0.2, so the
    // nearer top at 2.5 must win.
    later->setPosition({0.2f, 2, 0});
    EXPECT_EQ(topAt(0.2f), "Later 2.500000") << "moved in";
    later->setPosition({10, 1, 0});
    EXPECT_EQ(topAt(0.2f), "Crate 2.000000") << "moved out";
    world.Destroy(crate);
    // Unlike the moves above, the removal is checked after a frame has run.
    world.Frame(1.f / 60.f);
    EXPECT_EQ(topAt(0.5f), "Floor 0.500000") << "gone";
}

struct CapsuleCase {
    const char* name;
    // As the table shows, 0 lays the capsule along x, 1 along y and 2 along z.
    int32_t direction;
    Vector3 scale;
    float rayX;                   // a ray straight down at this x
    std::optional<float> topY;    // where it meets the capsule, if it does
};

class PhysicsCapsule : public PhysicsScene, public ::testing::WithParamInterface<CapsuleCase> {};

TEST_P(PhysicsCapsule, LiesAlongItsDirectionAndScalesWithItsObject) {
    const CapsuleCase& c = GetParam();
    GameObject* o = object("Pill", {0, 0, 0});
    o->setLocalScale(c.scale);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    // The height includes the rounded ends: an upright capsule of height 3 tops out at 1.5, not at
    // 1.5 plus the radius.
    capsule->height = 3;
    capsule->direction = c.direction;
    // No frame has run yet, so the ray must find the capsule with the fields and scale just
    // written.
    auto hit = world.physics().raycast({c.rayX, 10, 0}, {0, -1, 0});
    // Stops the test on a mismatch, so the expected height is read only when there is one.
    ASSERT_EQ(hit.has_value(), c.topY.has_value());
    if (hit) {
        EXPECT_NEAR(hit->point.y, *c.topY, 1e-2f);
        EXPECT_EQ(hit->collider, capsule);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsCapsule,
    ::testing::Values(CapsuleCase{"UprightTop", 1, {1, 1, 1}, 0, 1.5f},
                      CapsuleCase{"UprightIsThin", 1, {1, 1, 1}, 1.2f, std::nullopt},
                      CapsuleCase{"LyingAlongXReachesFar", 0, {1, 1, 1}, 0.8f, 0.5f},
                      CapsuleCase{"LyingAlongZIsThinInX", 2, {1, 1, 1}, 0.8f, std::nullopt},
                      CapsuleCase{"UprightStretched", 1, {1, 2, 1}, 0, 3.f},
                      // Radius 1.5 fills the whole height: a ball, met at sqrt(1.5^2 - 1.2^2).
                      CapsuleCase{"WidenedRadius", 1, {3, 1, 1}, 1.2f, 0.9f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- fields as files and the console see them ---------------------------------------------

struct ConstraintsText {
    const char* text;
    RigidbodyConstraints value;
};

class PhysicsFields : public PhysicsScene, public ::testing::WithParamInterface<ConstraintsText> {};

// Stands in where a read needs a resolver but the field holds no reference; being asked for an
// object is an error.
struct NoRefs : RefResolver {
    GameObject* resolve(const std::string& t) const override { throw FieldError("no object " + t); }
};

TEST_P(PhysicsFields, ConstraintsReadAndShowAsTheirNames) {
    GameObject* o = object("Body", {});
    auto* rb = o->AddComponent<Rigidbody>();
    const FieldInfo* f = rb->typeInfo()->field("constraints");
    ASSERT_NE(f, nullptr);
    f->read(*rb, Json(GetParam().text), NoRefs{});
    EXPECT_EQ(rb->constraints, GetParam().value);
    // The same text must come back, so what is shown can be fed in again.
    EXPECT_EQ(f->inspect(*rb).plain, Json(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsFields,
                         ::testing::Values(ConstraintsText{"none", RigidbodyConstraints::None},
                                           ConstraintsText{"freezeRotation", RigidbodyConstraints::FreezeRotation},
                                           ConstraintsText{"freezeAll", RigidbodyConstraints::FreezeAll}));

TEST_F(PhysicsScene, UnknownConstraintsAreRefusedWithTheChoices) {
    GameObject* o = object("Body", {});
    auto* rb = o->AddComponent<Rigidbody>();
    // Given a value beforehand so that a refused read which cleared the field would be noticed.
    rb->constraints = RigidbodyConstraints::FreezeAll;
    const FieldInfo* f = rb->typeInfo()->field("constraints");
    // Names are case-sensitive, and neither a number nor null is taken in their place.
    for (Json bad : {Json("FreezeAll"), Json(2), Json(nullptr)}) {
        try {
            f->read(*rb, bad, NoRefs{});
            // Reached only when the read didn't throw.
            ADD_FAILURE() << "accepted " << bad.dump();
        } catch (const FieldError& e) {
            // The message has to list the accepted names; one of them, in quotes, is looked for as
            // a sample.
            EXPECT_THAT(e.what(), ::testing::HasSubstr("\"freezeRotation\""));
        }
    }
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeAll);
}

TEST_F(PhysicsScene, ColliderAndBodyFieldsAreDescribed) {
    struct Expect {
        const char* type;
        std::vector<const char*> fields;
    };
    // These are the names under which the fields are looked up as text, so renaming one in a
    // description fails here. The fixture's constructor has registered the four types.
    for (const Expect& e : {Expect{"Rigidbody", {"mass", "isKinematic", "useGravity", "constraints", "drag", "angularDrag"}},
                            Expect{"BoxCollider", {"isTrigger", "enabled", "center", "size"}},
                            Expect{"SphereCollider", {"isTrigger", "enabled", "center", "radius"}},
                            Expect{"CapsuleCollider", {"isTrigger", "enabled", "center", "radius", "height", "direction"}}}) {
        const TypeInfo* t = TypeRegistry::find(e.type);
        // Ends the test on an unknown type, before the pointer is used.
        ASSERT_NE(t, nullptr) << e.type;
        for (const char* f : e.fields) EXPECT_NE(t->field(f), nullptr) << e.type << "." << f;
    }
    // Velocity is looked up as a property, separately from the fields above.
    EXPECT_NE(TypeRegistry::find("Rigidbody")->property("velocity"), nullptr);
}

}  // namespace
}  // namespace nextstop::testing
