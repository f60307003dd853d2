// The lane through a level: distances along it and points at a distance, on open and closed
// routes, measured on the ground plane.

#include "vehicle/RoutePath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

// A serpentine of 10 m pieces: runs north and south 10 m apart, so that a point between two
// runs is as near to both and the earlier one must win, as a walk from the start finds it.
std::vector<Vector3> serpentine(int runs) {
    std::vector<Vector3> points;
    for (int r = 0; r < runs; ++r) {
        const float x = 10.f * r;
        for (int k = 0; k <= 10; ++k) points.push_back({x, 0, r % 2 == 0 ? 10.f * k : 100.f - 10.f * k});
    }
    return points;
}

// Metres along and the point, by asking every leg; in doubles, the first of equals kept.
std::pair<double, Vector3> walkEveryLeg(const std::vector<Vector3>& points, bool closed, Vector3 p) {
    const size_t n = points.size(), legs = closed ? n : n - 1;
    double best = std::numeric_limits<double>::max(), bestAlong = 0, start = 0;
    Vector3 bestPoint;
    for (size_t i = 0; i < legs; ++i) {
        const Vector3 a = points[i], b = points[(i + 1) % n];
        const double dx = b.x - a.x, dz = b.z - a.z, len = std::hypot(dx, dz);
        const double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / (len * len), 0.0, 1.0) : 0.0;
        const double qx = a.x + dx * t, qz = a.z + dz * t, d = std::hypot(p.x - qx, p.z - qz);
        if (d < best - 1e-6) {
            best = d;
            bestAlong = start + t * len;
            bestPoint = {float(qx), 0, float(qz)};
        }
        start += len;
    }
    return {bestAlong, bestPoint};
}

TEST_F(RoutePathTest, ALongRouteAnswersAsAWalkOverEveryLegDoes) {
    const std::vector<Vector3> points = serpentine(12);  // 120 legs, 1.3 km
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-60.f, 170.f), z(-80.f, 180.f);
    for (bool closed : {false, true}) {
        route->setPoints(points);
        route->closed = closed;
        std::vector<Vector3> asked = {{5, 0, 50}, {15, 0, 33}, {105, 0, 0}, {-500, 0, 50}, {55, 0, 900}};
        for (int i = 0; i < 400; ++i) asked.push_back({x(random), 3, z(random)});
        for (Vector3 p : asked) {
            const auto [along, point] = walkEveryLeg(points, closed, p);
            Vector3 nearest;
            EXPECT_NEAR(route->distanceAlong(p, &nearest), along, 2e-3) << p.x << ", " << p.z << (closed ? " closed" : "");
            EXPECT_NEAR(Vector3::Distance(nearest, point), 0.f, 1e-3f) << p.x << ", " << p.z;
        }
    }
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
