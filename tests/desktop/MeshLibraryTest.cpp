/*
 * Builds each shape and model at each of its detail levels and checks the geometry as data,
 * without drawing: bounds, normals, winding, closed surfaces, UVs and index ranges. The table
 * kShapes states what is expected of a shape, everyLevel() turns it into one case per shape and
 * level, and the fixture builds that case's mesh afresh for each test. Tests under the name
 * SolidShapeTest run on the closed shapes alone. The tests outside the fixture cover the number of
 * levels and the lookup of mesh kinds by name.
 */
#include "desktop/MeshLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace nextstop {
namespace {

// What the tests expect of one shape at all its levels. The name also serves as the key given to
// meshKindIndex, so it must match that lookup exactly.
struct ShapeCase {
    Shape shape;
    const char* name;
    Vector3 min, max;
    bool solid;  // closed and convex around its origin
};

// Cylinder and capsule are two units tall, y from -1 to 1, and one unit wide; the flat shapes lie
// in the plane y = 0.
const ShapeCase kShapes[] = {
    {Shape::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {Shape::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {Shape::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {Shape::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {Shape::Plane, "plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
    {Shape::Road, "road", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
};

struct LevelCase {
    ShapeCase shape;
    int level;
};

// A shape with three levels would give three cases, levels 0 to 2; with solidsOnly the flat shapes
// give none.
std::vector<LevelCase> everyLevel(bool solidsOnly = false) {
    std::vector<LevelCase> out;
    for (const ShapeCase& s : kShapes)
        for (int level = 0; level < detailLevels(s.shape); ++level)
            if (s.solid || !solidsOnly) out.push_back({s, level});
    return out;
}

// GoogleTest finds this through the argument's type and uses it in failure messages, in place of
// the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.shape.name << " level " << c.level; }

// Test names may hold only letters, digits and underscores and must differ within a suite: the
// sphere at level 1 becomes sphere_level1.
std::string caseName(const ::testing::TestParamInfo<LevelCase>& info) {
    return std::string(info.param.shape.name) + "_level" + std::to_string(info.param.level);
}

class ShapeGeometryTest : public ::testing::TestWithParam<LevelCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() already works
    // in this initialiser.
    MeshData mesh = buildShape(GetParam().shape.shape, GetParam().level);
};

TEST_P(ShapeGeometryTest, FillsItsUnitBounds) {
    const ShapeCase& c = GetParam().shape;
    ASSERT_FALSE(mesh.vertices.empty());
    Vector3 lo = mesh.vertices[0].position, hi = lo;
    for (const MeshVertex& v : mesh.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    // Within the bounds, and nearly touching them: a coarse round shape's facets may fall
    // short of an axis.
    auto fills = [](float got, float bound, const char* what) {
        // For a bound of 0.5 the reach may be 0.425 to 0.50001. For a bound of 0, such as a flat
        // shape's y, only 0 passes, give or take 0.00001.
        EXPECT_LE(std::fabs(got), std::fabs(bound) + 1e-5f) << what;
        EXPECT_GE(std::fabs(got), std::fabs(bound) * 0.85f) << what;
        // The two checks above compare sizes only; without the sign, a reach of 0.5 would pass for
        // a minimum of -0.5.
        EXPECT_TRUE(got * bound >= 0) << what;
    };
    fills(lo.x, c.min.x, "min x");
    fills(lo.y, c.min.y, "min y");
    fills(lo.z, c.min.z, "min z");
    fills(hi.x, c.max.x, "max x");
    fills(hi.y, c.max.y, "max y");
    fills(hi.z, c.max.z, "max z");
}

TEST_P(ShapeGeometryTest, NormalsAreUnitAndPointOutward) {
    for (const MeshVertex& v : mesh.vertices) {
        ASSERT_NEAR(v.normal.magnitude(), 1, 1e-4f);
        // On a convex shape around the origin an outward normal leans the same way as the
        // position, so their dot product is positive. On a flat shape at y = 0 that product would
        // be 0, hence the exact comparison with up.
        if (GetParam().shape.solid)
            ASSERT_GT(Vector3::Dot(v.normal, v.position), 0)
                << "at " << v.position.x << ", " << v.position.y << ", " << v.position.z;
        else
            ASSERT_EQ(v.normal, Vector3::up());
    }
}

TEST_P(ShapeGeometryTest, TrianglesIndexVerticesAndTurnCounterclockwiseFromOutside) {
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // The loop below subscripts the vertices with these indices, three at a time, so both the
    // count and the range have to hold before it starts.
    for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const MeshVertex &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                         &c = mesh.vertices[mesh.indices[t + 2]];
        // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the product is (0,-1,0). Its length is twice
        // the triangle's area, and against three upward normals it gives -3, which passes.
        Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(face.magnitude(), 1e-7f) << "triangle " << t / 3 << " has no area";
        // Left-handed space: counterclockwise from outside makes the cross product point in.
        ASSERT_LT(Vector3::Dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
    }
}

using SolidShapeTest = ShapeGeometryTest;

TEST_P(SolidShapeTest, IsClosedWithEveryEdgeSharedInOppositeDirections) {
    // Vertices are duplicated along seams and at poles, so edges are matched by place.
    using Point = std::array<long, 3>;
    // Rounds to steps of 0.0001, so 0.5 becomes 5000 and copies of a point that differ by a
    // rounding error usually land on the same key.
    auto place = [](Vector3 p) {
        return Point{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Point, Point>, int> edges;
    for (size_t t = 0; t < mesh.indices.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) {
            Point from = place(mesh.vertices[mesh.indices[t + k]].position);
            // The remainder closes the triangle: its edges are 0 to 1, 1 to 2 and 2 to 0.
            Point to = place(mesh.vertices[mesh.indices[t + (k + 1) % 3]].position);
            ++edges[{from, to}];
        }
    // Two neighbours that wind the same way run along their common edge in opposite directions, so
    // each directed edge occurs once and its reverse exists.
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << "an edge used twice the same way: a flipped triangle";
        auto back = edges.find({edge.second, edge.first});
        ASSERT_TRUE(back != edges.end()) << "an open edge: a hole in the surface";
    }
}

TEST_P(ShapeGeometryTest, UvStaysWithinTheFace) {
    for (const MeshVertex& v : mesh.vertices) {
        ASSERT_GE(v.uv.x, 0);
        ASSERT_LE(v.uv.x, 1);
        ASSERT_GE(v.uv.y, 0);
        // The upper limit leaves a little room for rounding in v.
        ASSERT_LE(v.uv.y, 1.0001f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeGeometryTest, ::testing::ValuesIn(everyLevel()), caseName);
// A flat shape's rim has edges with no neighbour and would fail the closed-surface test, so only
// solids are passed here.
INSTANTIATE_TEST_SUITE_P(Solids, SolidShapeTest, ::testing::ValuesIn(everyLevel(true)), caseName);

TEST(RoadStripTest, UvRunsAcrossInXAndAlongInZ) {
    MeshData road = buildShape(Shape::Road);
    for (const MeshVertex& v : road.vertices) {
        // Positions run from -0.5 to 0.5, so the left edge at x = -0.5 gets u = 0 and the right
        // edge gets 1.
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.z + 0.5f);
    }
}

TEST(DetailLevelsTest, CoarserLevelsHaveFewerTrianglesAndFlatShapesOnlyOne) {
    for (const ShapeCase& c : kShapes) {
        int levels = detailLevels(c.shape);
        bool round = c.shape == Shape::Cylinder || c.shape == Shape::Sphere || c.shape == Shape::Capsule;
        EXPECT_EQ(levels > 1, round) << c.name;
        for (int level = 1; level < levels; ++level)
            EXPECT_LT(buildShape(c.shape, level).indices.size(), buildShape(c.shape, level - 1).indices.size())
                << c.name << " level " << level;
        // The level is clamped, so a caller may ask for one that is too high.
        EXPECT_EQ(buildShape(c.shape, levels + 5).indices.size(), buildShape(c.shape, levels - 1).indices.size())
            << c.name << ": a level past the coarsest is the coarsest";
    }
}

TEST(MeshKindsTest, KnowsTheSceneFilesNamesAndFallsBackToABox) {
    for (const ShapeCase& c : kShapes) {
        bool known = false;
        EXPECT_EQ(meshKindIndex(c.name, &known), static_cast<size_t>(c.shape)) << c.name;
        EXPECT_TRUE(known) << c.name;
    }
    for (const char* name : {"", "teapot", "Box", "box "}) {
        // Starts at the opposite of the expected answer, so the test fails if the lookup leaves
        // the flag unwritten.
        bool known = true;
        EXPECT_EQ(meshKindIndex(name, &known), static_cast<size_t>(Shape::Box)) << '"' << name << '"';
        EXPECT_FALSE(known) << '"' << name << '"';
    }
}

// Every model, at every level of detail: a name of its own, triangles that index its own
// vertices, unit normals and paint in range, so a slip in one builder cannot draw garbage.
TEST(MeshKindsTest, EveryModelIsWellFormed) {
    std::map<std::string, int> seen;
    for (const MeshKind& kind : meshKinds()) {
        EXPECT_EQ(++seen[kind.name], 1) << kind.name << " is listed twice";
        // The distance from the start of the list is this kind's index. The subtraction relies on
        // meshKinds() returning the same list at each call.
        EXPECT_EQ(meshKindIndex(kind.name), static_cast<size_t>(&kind - meshKinds().data())) << kind.name;
        ASSERT_GE(kind.levels, 1) << kind.name;
        for (int level = 0; level < kind.levels; ++level) {
            MeshData m = kind.build(level);
            SCOPED_TRACE(kind.name + " level " + std::to_string(level));
            ASSERT_FALSE(m.indices.empty());
            EXPECT_EQ(m.indices.size() % 3, 0u);
            for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
            for (const MeshVertex& v : m.vertices) {
                ASSERT_NEAR(v.normal.magnitude(), 1.f, 1e-3f);
                for (float c : {v.paint.r, v.paint.g, v.paint.b, v.paint.a}) ASSERT_TRUE(c >= 0 && c <= 1);
            }
        }
    }
}

}  // namespace
}  // namespace nextstop
