// The closed-form box answers against Bullet's own: where they are sure they must agree with
// GJK, and the query world, which asks Bullet when they are not, must agree everywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "platform/BoxGeometry.h"
#include "platform/PhysicsQueryWorld.h"

namespace nextstop {
namespace {

// The same value as Bullet's default collision margin. It is an upper bound here, since boxShape
// lowers it for thin boxes.
constexpr float kMargin = 0.04f;

// Takes the turns as x, y, z in degrees, while setEulerZYX wants z first and radians. The turn
// about x is applied first, then y, then z, about the fixed axes.
btTransform pose(btVector3 at, btVector3 degrees) {
    btQuaternion q;
    q.setEulerZYX(btRadians(degrees.z()), btRadians(degrees.y()), btRadians(degrees.x()));
    return btTransform(q, at);
}

// Boxes as the game makes them: the margin inside the faces, thinner in a thin box.
btBoxShape boxShape(btVector3 half) {
    btBoxShape b(half);
    // The outer size stays as given and the core shrinks by the margin. A half extent of 0.5
    // leaves a core of 0.46. With a smallest half extent of 0.01 the margin is 0.005, so the core
    // keeps a positive thickness.
    b.setMargin(std::min(kMargin, 0.5f * std::min({half.x(), half.y(), half.z()})));
    return b;
}

// How the query world answered before it knew boxes: GJK on the cores, then the margins.
bool gjkTouching(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    // GJK needs a direction to start its search. Boxes with the same centre give a zero vector, so
    // any fixed axis is used instead.
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    btGjkEpaSolver2::sResults r;
    // The distance is measured between the cores, so the boxes touch when it is no more than both
    // margins together. Distance returns false when the cores overlap.
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) return r.distance <= a.getMargin() + b.getMargin();
    // Distance also returns false when the solver fails. Without this check such a failure would
    // pass as touching.
    EXPECT_EQ(r.status, btGjkEpaSolver2::sResults::Penetrating);
    return true;
}

// Both answers for one pair: the closed form's and the query world's, which must equal GJK's.
Certainty checkPair(btVector3 halfA, const btTransform& ta, btVector3 halfB, const btTransform& tb) {
    btBoxShape a = boxShape(halfA), b = boxShape(halfB);
    const bool gjk = gjkTouching(a, ta, b, tb);
    // Gets the cores and the sum of the margins, the same question GJK is asked. Two unit cubes
    // 1.01 apart have a core gap of 1.01 - 0.92 = 0.09, more than 0.08, so they do not touch.
    Certainty sure = boxesWithin(ta, a.getHalfExtentsWithoutMargin(), tb, b.getHalfExtentsWithoutMargin(),
                                 a.getMargin() + b.getMargin());
    // An unsure answer is allowed and not compared; the query world below must still find the
    // right one.
    if (sure != Certainty::Unsure) {
        EXPECT_EQ(sure == Certainty::Yes, gjk);
    }

    PhysicsQueryWorld query;
    btCollisionObject oa, ob;
    oa.setCollisionShape(&a);
    oa.setWorldTransform(ta);
    ob.setCollisionShape(&b);
    ob.setWorldTransform(tb);
    // The second argument makes oa a trigger and ob solid. The contact has to be reported for both
    // of them.
    query.add(oa, true, {&oa});
    query.add(ob, false, {&ob});
    query.updateContacts();
    EXPECT_EQ(query.contactsOf(oa).size() == 1, gjk);
    EXPECT_EQ(query.contactsOf(ob).size() == 1, gjk) << "seen from the solid side";
    // ob keeps its pose. Reporting it as moved has the pair handled again, on top of what the
    // first update left behind.
    query.moved(ob);
    query.updateContacts();
    EXPECT_EQ(query.contactsOf(oa).size() == 1, gjk) << "asked again";
    // query is declared before the objects and so outlives them. Both must be taken out before
    // they go out of scope.
    query.remove(oa);
    query.remove(ob);
    return sure;
}

// Box A sits at the origin, and at places box B. Half extents are outer sizes, with the margin
// inside.
struct PairCase {
    const char* name;
    btVector3 halfA, degreesA;
    btVector3 halfB, at, degreesB;
    std::optional<Certainty> expected;  // none: near the limit, either way
};

class BoxPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(BoxPairs, AgreeWithGjk) {
    const PairCase& c = GetParam();
    Certainty sure = checkPair(c.halfA, pose({0, 0, 0}, c.degreesA), c.halfB, pose(c.at, c.degreesB));
    if (c.expected) {
        EXPECT_EQ(sure, *c.expected);
    }
}

const btVector3 kUnit{0.5f, 0.5f, 0.5f};
const btVector3 kStill{0, 0, 0};
// Half extents, so this is a road 400 m wide, 2 m thick and 2 km long. It shows whether the
// answers hold up at large coordinates.
const btVector3 kRoad{200, 1, 1000};

INSTANTIATE_TEST_SUITE_P(
    Table, BoxPairs,
    ::testing::Values(
        PairCase{"Apart", kUnit, kStill, kUnit, {1.5f, 0, 0}, kStill, Certainty::No},
        PairCase{"Deep", kUnit, kStill, kUnit, {0.4f, 0.3f, -0.2f}, kStill, Certainty::Yes},
        PairCase{"OneInsideTheOther", {3, 3, 3}, kStill, kUnit, {0.5f, 0, 0}, {10, 20, 30}, Certainty::Yes},
        PairCase{"FacesJustTouching", kUnit, kStill, kUnit, {1, 0, 0}, kStill, std::nullopt},
        PairCase{"FacesAHairApart", kUnit, kStill, kUnit, {1.0005f, 0, 0}, kStill, std::nullopt},
        PairCase{"FacesAHairInside", kUnit, kStill, kUnit, {0.9995f, 0, 0}, kStill, std::nullopt},
        PairCase{"FacesClearlyApart", kUnit, kStill, kUnit, {1.01f, 0, 0}, kStill, Certainty::No},
        PairCase{"FacesAMarginDeep", kUnit, kStill, kUnit, {0.96f, 0, 0}, kStill, std::nullopt},
        PairCase{"FacesTwoMarginsDeep", kUnit, kStill, kUnit, {0.9f, 0.1f, 0}, kStill, Certainty::Yes},
        PairCase{"TurnedCornerAtAFace", kUnit, kStill, kUnit, {0.5f + 0.7071f, 0, 0}, {0, 45, 0}, std::nullopt},
        PairCase{"TurnedCornerInAFace", kUnit, kStill, kUnit, {1.1f, 0, 0}, {0, 45, 0}, Certainty::Yes},
        PairCase{"TurnedCornerBeforeAFace", kUnit, kStill, kUnit, {1.25f, 0, 0}, {0, 45, 0}, Certainty::No},
        PairCase{"CrossedEdgesApart", kUnit, {45, 0, 0}, kUnit, {0, 1.5f, 0}, {0, 0, 45}, Certainty::No},
        PairCase{"CrossedEdgesTouching", kUnit, {45, 0, 0}, kUnit, {0, 1.38f, 0}, {0, 0, 45}, std::nullopt},
        PairCase{"CrossedEdgesDeep", kUnit, {45, 0, 0}, kUnit, {0, 1.2f, 0}, {0, 0, 45}, Certainty::Yes},
        // Sharp corners that meet where Bullet's rounded ones do not.
        PairCase{"CornersDiagonal", kUnit, kStill, kUnit, {0.99f, 0.99f, 0.99f}, kStill, std::nullopt},
        PairCase{"CornersDiagonalApart", kUnit, kStill, kUnit, {1.2f, 1.2f, 1.2f}, kStill, Certainty::No},
        PairCase{"ZoneOnALongRoad", kRoad, kStill, {2, 1, 2}, {150, 2, 900}, kStill, std::nullopt},
        PairCase{"ZoneInALongRoad", kRoad, kStill, {2, 1, 2}, {150, 1.5f, 900}, kStill, Certainty::Yes},
        PairCase{"ZoneAboveALongRoad", kRoad, kStill, {2, 1, 2}, {-150, 2.5f, -900}, {0, 30, 0}, Certainty::No},
        PairCase{"ThinBoxes", {1, 0.01f, 1}, {0, 0, 10}, {1, 0.01f, 1}, {0, 0.05f, 0}, kStill, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// Boxes of every size and turn near one another: the closed form must settle most of them.
TEST(BoxPairSweep, SureAnswersAgreeWithGjkAndSettleMostPairs) {
    // A fixed seed repeats the same pairs on every run of a build. Distributions may differ
    // between standard libraries, so the test counts shares and does not rely on single pairs.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> size(0.1f, 3.f), angle(-180.f, 180.f), offset(-3.f, 3.f);
    int sure = 0, total = 0;
    for (int i = 0; i < 400; ++i) {
        btVector3 halfA(size(random), size(random), size(random)), halfB(size(random), size(random), size(random));
        btTransform ta = pose({offset(random), offset(random), offset(random)}, {angle(random), angle(random), angle(random)});
        btTransform tb = pose({offset(random), offset(random), offset(random)}, {angle(random), angle(random), angle(random)});
        // checkPair does the comparing; the loop just counts how often the closed form was sure.
        Certainty c = checkPair(halfA, ta, halfB, tb);
        sure += c != Certainty::Unsure;
        ++total;
    }
    // Needs more than 360 of the 400 pairs. A closed form that answered Unsure to everything would
    // agree with GJK and still be useless.
    EXPECT_GT(sure, total * 9 / 10);
}

// --- rays ------------------------------------------------------------------------------------

struct BulletHit {
    // The share of the way from start to end, 0 to 1. Multiply by the ray's length to get metres.
    btScalar fraction;
    btVector3 normal;
};

// Bullet's answer for one box, as the query world asked it before it knew boxes.
std::optional<BulletHit> bulletRay(const btBoxShape& box, const btTransform& at, btVector3 from, btVector3 to) {
    btCollisionObject o;
    // The setter wants a non-const pointer, but the ray test just reads the shape.
    o.setCollisionShape(const_cast<btBoxShape*>(&box));
    o.setWorldTransform(at);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    // Chooses Bullet's GJK cast in place of its default sub-simplex one. The expected values rest
    // on this choice.
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btTransform f = btTransform::getIdentity(), t = btTransform::getIdentity();
    f.setOrigin(from);
    t.setOrigin(to);
    btCollisionWorld::rayTestSingle(f, t, &o, &box, at, ray);
    if (!ray.hasHit()) return std::nullopt;
    return BulletHit{ray.m_closestHitFraction, ray.m_hitNormalWorld.normalized()};
}

// Unlike PairCase, the expected answer is required: Unsure has to be reported as such and is not a
// free pass.
struct RayCase {
    const char* name;
    btVector3 half, at, degrees;
    btVector3 from, to;
    Certainty expected;
};

class RayBoxes : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayBoxes, AgreeWithBulletsCast) {
    const RayCase& c = GetParam();
    btBoxShape box = boxShape(c.half);
    const btTransform at = pose(c.at, c.degrees);
    const float len = (c.to - c.from).length();
    // Takes the outer half extents and the margin, where boxesWithin takes the cores.
    RayBoxAnswer mine = rayBox(c.from, c.to, at, box.getHalfExtentsWithMargin(), box.getMargin());
    EXPECT_EQ(mine.hit, c.expected);
    std::optional<BulletHit> bullet = bulletRay(box, at, c.from, c.to);
    if (mine.hit == Certainty::No) {
        EXPECT_FALSE(bullet);
    }
    if (mine.hit == Certainty::Yes) {
        ASSERT_TRUE(bullet);
        // Compared in metres, because the same difference in fraction means more on a longer ray.
        EXPECT_NEAR(mine.fraction * len, bullet->fraction * len, 1e-3f);
        // The dot product of two unit normals is the cosine of the angle between them; 0.9999
        // allows about 0.8 degrees.
        EXPECT_GT(mine.normal.dot(bullet->normal), 0.9999f);
    }

    // The query world answers as Bullet does, whichever way it found the answer.
    PhysicsQueryWorld query;
    btCollisionObject o;
    o.setCollisionShape(&box);
    o.setWorldTransform(at);
    query.add(o, false, {&o});
    // The direction is passed at its full length, not as a unit vector, and the distance must
    // still come back in metres.
    auto hit = query.raycast({c.from.x(), c.from.y(), c.from.z()},
                             {c.to.x() - c.from.x(), c.to.y() - c.from.y(), c.to.z() - c.from.z()}, len);
    // Checked for unsure cases too, where the closed form alone settles nothing.
    ASSERT_EQ(hit.has_value(), bullet.has_value());
    if (hit) {
        EXPECT_NEAR(hit->distance, bullet->fraction * len, 1e-3f);
        EXPECT_GT(hit->normal.x * bullet->normal.x() + hit->normal.y * bullet->normal.y() +
                      hit->normal.z * bullet->normal.z(),
                  0.9999f);
    }
    query.remove(o);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RayBoxes,
    ::testing::Values(
        RayCase{"DownOntoTheTop", kUnit, {0, 0, 0}, kStill, {0.1f, 5, 0.2f}, {0.1f, -5, 0.2f}, Certainty::Yes},
        RayCase{"SlantOntoASide", kUnit, {0, 0, 0}, kStill, {-4, 1, 0.1f}, {2, -0.5f, 0}, Certainty::Yes},
        RayCase{"OntoATurnedBox", {1, 0.5f, 2}, {3, 1, -2}, {20, 35, -10}, {3.2f, 6, -2.3f}, {3.1f, -4, -1.9f},
                Certainty::Yes},
        RayCase{"FromBelow", kUnit, {0, 0, 0}, {0, 90, 0}, {0.2f, -3, -0.1f}, {0.2f, 3, -0.1f}, Certainty::Yes},
        RayCase{"LongRoadFarOut", kRoad, {0, -1, 0}, kStill, {-97, 0.6f, 803}, {-97, -4.4f, 803}, Certainty::Yes},
        RayCase{"LongRoadTheOtherEnd", kRoad, {0, -1, 0}, kStill, {150, 2, -990}, {150, -3, -990}, Certainty::Yes},
        RayCase{"NearAnEdge", kUnit, {0, 0, 0}, kStill, {0.49f, 5, 0}, {0.49f, -5, 0}, Certainty::Unsure},
        RayCase{"ThroughACorner", kUnit, {0, 0, 0}, kStill, {-2, -2, -2}, {2, 2, 2}, Certainty::Unsure},
        RayCase{"Beside", kUnit, {0, 0, 0}, kStill, {0.6f, 5, 0}, {0.6f, -5, 0}, Certainty::No},
        RayCase{"PastATurnedBox", kUnit, {0, 0, 0}, {0, 45, 0}, {0.72f, 5, 0}, {0.72f, -5, 0}, Certainty::No},
        RayCase{"TooShort", kUnit, {0, 0, 0}, kStill, {0, 5, 0}, {0, 1, 0}, Certainty::No},
        RayCase{"PointingAway", kUnit, {0, 0, 0}, kStill, {0, 5, 0}, {0, 10, 0}, Certainty::No},
        RayCase{"StartingInside", kUnit, {0, 0, 0}, kStill, {0, 0.1f, 0}, {0, -5, 0}, Certainty::No},
        RayCase{"StartingInsideATurnedBox", {1, 0.5f, 2}, {3, 1, -2}, {20, 35, -10}, {3.1f, 1.2f, -2.3f}, {9, -4, 1},
                Certainty::No},
        RayCase{"StartingInTheMargin", kUnit, {0, 0, 0}, kStill, {0, 0.48f, 0}, {0, -5, 0}, Certainty::Unsure},
        RayCase{"StartingOnTheFace", kUnit, {0, 0, 0}, kStill, {0, 0.5f, 0}, {0, -5, 0}, Certainty::Unsure},
        RayCase{"EndingOnTheFace", kUnit, {0, 0, 0}, kStill, {0, 5, 0}, {0, 0.5f, 0}, Certainty::Unsure}),
    [](const auto& info) { return info.param.name; });

// Rays from everywhere near boxes of every size and turn, some from deep inside.
TEST(RayBoxSweep, SureAnswersAgreeWithBulletAndSettleMostRays) {
    std::mt19937 random(7);
    // share stays within 0.9 of the core's half extents, so a start meant to be inside keeps clear
    // of the core's surface.
    std::uniform_real_distribution<float> size(0.1f, 3.f), angle(-180.f, 180.f), spread(-5.f, 5.f), share(-0.9f, 0.9f);
    int sure = 0, total = 0, inside = 0;
    for (int i = 0; i < 2000; ++i) {
        const btVector3 half(size(random), size(random), size(random));
        btBoxShape box = boxShape(half);
        const btTransform at = pose({spread(random), spread(random), spread(random)}, {angle(random), angle(random), angle(random)});
        // Every fourth ray starts inside the box's core.
        const bool fromInside = i % 4 == 0;
        const btVector3 core = box.getHalfExtentsWithoutMargin();
        // The inside point is chosen along the box's own axes and then carried into the world by
        // its pose, so it stays inside however the box is turned.
        const btVector3 from = fromInside ? at(btVector3(share(random) * core.x(), share(random) * core.y(), share(random) * core.z()))
                                          : btVector3(spread(random), spread(random), spread(random)) * 2.f;
        const btVector3 to = from + btVector3(spread(random), spread(random), spread(random)) * 2.f;
        RayBoxAnswer mine = rayBox(from, to, at, box.getHalfExtentsWithMargin(), box.getMargin());
        std::optional<BulletHit> bullet = bulletRay(box, at, from, to);
        if (mine.hit == Certainty::No) {
            // From inside the core Bullet's cast now and then reports a hit where it starts, an
            // artefact of its degenerate cases, never a face: a miss is the answer.
            if (fromInside && bullet) {
                EXPECT_EQ(bullet->fraction, 0.f) << i;
            } else {
                EXPECT_FALSE(bullet) << i;
            }
        }
        if (mine.hit == Certainty::Yes) {
            ASSERT_TRUE(bullet) << i;
            EXPECT_NEAR(mine.fraction * (to - from).length(), bullet->fraction * (to - from).length(), 1e-3f) << i;
            EXPECT_GT(mine.normal.dot(bullet->normal), 0.9999f) << i;
        }
        sure += mine.hit != Certainty::Unsure;
        inside += fromInside && mine.hit == Certainty::No;
        ++total;
    }
    // More than 1800 of the 2000 rays must be settled.
    EXPECT_GT(sure, total * 9 / 10);
    // 500 rays start inside, and more than 400 of them must be sure misses. This keeps the closed
    // form from handing most inside starts to Bullet.
    EXPECT_GT(inside, total / 5);
}

// The nearest of several boxes is hit, through whatever stands in the way only as a trigger.
TEST(RayBoxWorld, NearestSolidBoxWins) {
    // The ground's top is at y = 0, the crate's at 1, and the zone spans 1 to 5 above it. The ray
    // from y = 10 enters the zone first, but the zone is a trigger, so the crate is the answer at
    // a distance of 10 - 1 = 9.
    btBoxShape ground = boxShape({50, 0.5f, 50}), crate = boxShape(kUnit), zone = boxShape({2, 2, 2});
    btCollisionObject g, c, z;
    g.setCollisionShape(&ground);
    g.setWorldTransform(pose({0, -0.5f, 0}, kStill));
    c.setCollisionShape(&crate);
    c.setWorldTransform(pose({0.3f, 0.5f, 0}, {0, 30, 0}));
    z.setCollisionShape(&zone);
    z.setWorldTransform(pose({0, 3, 0}, kStill));
    PhysicsQueryWorld query;
    // The ground goes in before the crate, so a query that kept the first hit it found, rather
    // than the nearest, would be caught.
    query.add(g, false, {&g});
    query.add(c, false, {&c});
    query.add(z, true, {&z});
    auto hit = query.raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &c);
    EXPECT_NEAR(hit->distance, 9.f, 1e-4f);
    // x and z of 5 lie outside the zone, which reaches to 2, and well away from the crate, so just
    // the ground is below.
    hit = query.raycast({5, 10, 5}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &g);
    EXPECT_NEAR(hit->point.y, 0.f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.f, 1e-6f);
    for (auto* o : {&g, &c, &z}) query.remove(*o);
}

}  // namespace
}  // namespace nextstop
