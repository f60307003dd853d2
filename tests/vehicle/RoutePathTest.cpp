// The lane through a level: distances along it and points at a distance, on open and closed
// routes, measured on the ground plane.

#include "vehicle/RoutePath.h"

#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/World.h"

namespace nextstop::testing {
namespace {

class NoRefs final : public RefResolver {
public:
    GameObject* resolve(const std::string& text) const override { throw FieldError("unknown " + text); }
};

class RoutePathTest : public ::testing::Test {
protected:
    RoutePathTest() {
        TypeRegistry::add<RoutePath>("RoutePath");
        route = world.CreateGameObject("Route")->AddComponent<RoutePath>();
        // An L: 100 m north, then 50 m east.
        route->setPoints({{0, 0, 0}, {0, 0, 100}, {50, 0, 100}});
    }
    World world;
    RoutePath* route = nullptr;
};

TEST_F(RoutePathTest, LengthCountsTheClosingLegOnlyWhenClosed) {
    EXPECT_FLOAT_EQ(route->length(), 150.f);
    route->closed = true;
    EXPECT_NEAR(route->length(), 150.f + std::hypot(50.f, 100.f), 1e-3f);
}

struct AlongCase {
    const char* what;
    Vector3 at;
    float along;
    Vector3 nearest;
};

class RoutePathAlong : public RoutePathTest, public ::testing::WithParamInterface<AlongCase> {};

TEST_P(RoutePathAlong, FindsTheNearestPointAndItsDistance) {
    const AlongCase& c = GetParam();
    Vector3 nearest;
    EXPECT_NEAR(route->distanceAlong(c.at, &nearest), c.along, 1e-3f) << c.what;
    EXPECT_NEAR(Vector3::Distance(nearest, c.nearest), 0.f, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Points, RoutePathAlong,
    ::testing::Values(AlongCase{"beside the first leg", {3, 0, 40}, 40, {0, 0, 40}},
                      AlongCase{"height does not count", {-2, 9, 10}, 10, {0, 0, 10}},
                      AlongCase{"on the second leg", {20, 0, 104}, 120, {20, 0, 100}},
                      AlongCase{"before the start", {0, 0, -30}, 0, {0, 0, 0}},
                      AlongCase{"past the end", {80, 0, 100}, 150, {50, 0, 100}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(RoutePathTest, PointAtClampsAnOpenRouteAndWrapsAClosedOne) {
    EXPECT_NEAR(Vector3::Distance(route->pointAt(120), {20, 0, 100}), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(route->pointAt(-5), {0, 0, 0}), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(route->pointAt(500), {50, 0, 100}), 0, 1e-3f);
    route->closed = true;
    const float lap = route->length();
    EXPECT_NEAR(Vector3::Distance(route->pointAt(lap + 120), {20, 0, 100}), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(route->pointAt(-lap + 40), {0, 0, 40}), 0, 1e-3f);
}

// The lengths are kept from when the points were written, so every way of writing them counts.
TEST_F(RoutePathTest, PointsWrittenByNameOrCopiedAreMeasuredAfresh) {
    EXPECT_FLOAT_EQ(route->length(), 150.f);
    const FieldInfo* points = route->typeInfo()->field("points");
    ASSERT_NE(points, nullptr);
    points->read(*route, Json::parse("[[0, 0, 0], [0, 0, 30], [40, 0, 30]]"), NoRefs{});
    EXPECT_FLOAT_EQ(route->length(), 70.f);
    EXPECT_NEAR(Vector3::Distance(route->pointAt(50), {20, 0, 30}), 0, 1e-3f);

    // A copy starts from the fields alone.
    auto* copied = world.Instantiate(route->gameObject())->GetComponent<RoutePath>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->length(), 70.f);
    EXPECT_NEAR(Vector3::Distance(copied->pointAt(50), {20, 0, 30}), 0, 1e-3f);
}

// A point written twice makes a leg of no length, at the start too; the points either side of
// it still join.
TEST_F(RoutePathTest, PointAtPassesOverALegOfNoLength) {
    route->setPoints({{0, 0, 0}, {0, 0, 0}, {0, 0, 100}, {0, 0, 100}, {50, 0, 100}});
    route->closed = true;
    const float lap = route->length();
    for (auto [at, expected] : {std::pair{0.f, Vector3{0, 0, 0}}, {60.f, {0, 0, 60}}, {100.f, {0, 0, 100}},
                                {120.f, {20, 0, 100}}, {150.f, {50, 0, 100}}, {lap, {0, 0, 0}}})
        EXPECT_NEAR(Vector3::Distance(route->pointAt(at), expected), 0, 1e-3f) << at;
}

TEST_F(RoutePathTest, AnEmptyRouteAnswersWithoutFailing) {
    route->setPoints({});
    Vector3 nearest;
    EXPECT_EQ(route->distanceAlong({4, 0, 4}, &nearest), 0.f);
    EXPECT_EQ(route->length(), 0.f);
    EXPECT_EQ(route->pointAt(10), Vector3{});
}

}  // namespace
}  // namespace nextstop::testing
