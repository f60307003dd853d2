// The roadside's models against what the roadside kit builds: every mesh a shipped level or
// prefab names is one the renderer has, each model fills the frame the kit scales it by, and a
// pitched roof's slopes cover its gable ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/LevelBuilder.h"
#include "content/LevelLayout.h"
#include "desktop/MeshLibrary.h"

namespace nextstop {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
const fs::path kScenes = fs::path(NEXTSTOP_ASSETS_DIR) / "scenes";

void meshesIn(const Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (j.contains("mesh") && j["mesh"].is_string()) out.insert(j["mesh"].get<std::string>());
        for (const auto& [key, value] : j.items()) meshesIn(value, out);
    } else if (j.is_array()) {
        for (const Json& v : j) meshesIn(v, out);
    }
}

// A name the renderer does not know would draw a plain box: a typo or a model count past
// the last one built would go unseen in every headless test.
TEST(StreetModelsTest, EveryMeshAShippedSceneNamesIsKnown) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(kScenes)) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(".layout.json")) continue;
        LevelLayout layout;
        std::string error;
        ASSERT_TRUE(readLevelLayoutFile(entry.path(), layout, error)) << error;
        meshesIn(buildLevelScene(layout), names);
    }
    for (const auto& entry : fs::directory_iterator(kScenes / "prefabs")) {
        std::ifstream in(entry.path());
        meshesIn(Json::parse(in), names);
    }
    for (const char* model : {"roof.hip", "tree.poplar", "lamp.post", "fence.palisade.4", "balconies.8", "bench"})
        EXPECT_TRUE(names.count(model)) << model << " is used somewhere";
    for (const std::string& name : names) {
        bool known = false;
        meshKindIndex(name, &known);
        EXPECT_TRUE(known) << name;
    }
}

struct Frame {
    const char* prefix;  // every model whose name starts so
    Vector3 min, max;
    float slack;  // how far a part may stand past (a chimney over the ridge, a rock's lump)
};

void PrintTo(const Frame& f, std::ostream* os) { *os << f.prefix; }

const MeshKind* kindNamed(const std::string& name) {
    for (const MeshKind& k : meshKinds())
        if (k.name == name) return &k;
    return nullptr;
}

class StreetFrameTest : public ::testing::TestWithParam<Frame> {};

// The kit sizes each model by its object's scale and stands it on the ground or the walls, so
// a model outside its frame floats, sinks or pokes through what it sits on.
TEST_P(StreetFrameTest, FillsTheFrameTheKitScalesItBy) {
    const Frame& f = GetParam();
    int seen = 0;
    for (const MeshKind& kind : meshKinds()) {
        if (!kind.name.starts_with(f.prefix)) continue;
        ++seen;
        for (int level = 0; level < kind.levels; ++level) {
            const MeshData m = kind.build(level);
            Vector3 lo = m.vertices[0].position, hi = lo;
            for (const MeshVertex& v : m.vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
            }
            SCOPED_TRACE(kind.name + " level " + std::to_string(level));
            // A coarse round shape's facets may fall short of an axis, never past it.
            for (auto [got, want] : {std::pair{lo.x, f.min.x}, {lo.y, f.min.y}, {lo.z, f.min.z}, {hi.x, f.max.x},
                                     {hi.y, f.max.y}, {hi.z, f.max.z}}) {
                const float shortBy = 0.04f + f.slack + (level > 0 ? 0.15f * std::fabs(want) : 0);
                EXPECT_LE(std::fabs(got), std::fabs(want) + 0.04f + f.slack);
                EXPECT_GE(std::fabs(got), std::fabs(want) - shortBy);
                EXPECT_TRUE(got * want >= 0);
            }
        }
    }
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Models, StreetFrameTest,
    ::testing::Values(Frame{"roof.gable.chimney", {-0.5f, 0, -0.5f}, {0.5f, 1.12f, 0.5f}, 0},
                      Frame{"roof.hip", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 0.12f},
                      Frame{"roof.barn", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 0},
                      Frame{"roof.shed", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 0.03f},
                      Frame{"roof.parapet", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 1.8f},
                      Frame{"tree.", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 0},
                      Frame{"fence.", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0},
                      Frame{"door.", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0},
                      Frame{"shelter.roof", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0},
                      Frame{"bollard", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 0},
                      Frame{"rock.", {-0.5f, -0.3f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.16f},
                      Frame{"awning", {-1, -1.3f, -0.5f}, {0, 0, 0.5f}, 0}),
    [](const auto& info) {
        std::string name = info.param.prefix;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// Seen from above, every point of a gable end lies under the slopes: no wall shows through
// the roof and the eaves reach past the gable on both sides.
TEST(StreetModelsTest, APitchedRoofsSlopesCoverItsGableEnds) {
    for (const char* name : {"roof.gable", "roof.barn", "roof.shed"}) {
        const MeshKind* kind = kindNamed(name);
        ASSERT_NE(kind, nullptr) << name;
        const MeshData m = kind->build(0);
        // The slopes' undersides are the roof's own downward faces: from the eaves' edge up
        // to where they meet under the ridge. The gable ends are its fixed-colour walls.
        float apex = 1;
        for (const MeshVertex& v : m.vertices)
            if (v.normal.y < -0.3f && std::fabs(v.normal.x) > 0.1f && std::fabs(v.position.x) < 1e-4f)
                apex = std::min(apex, v.position.y);
        ASSERT_GT(apex, 0.5f) << name;
        ASSERT_LT(apex, 1) << name;
        float gableHalf = 0, gableTop = 0;
        for (const MeshVertex& v : m.vertices) {
            if (v.paint.a > 0 || std::fabs(v.normal.z) < 0.99f || std::fabs(v.position.z) > 0.48f) continue;
            gableHalf = std::max(gableHalf, std::fabs(v.position.x));
            gableTop = std::max(gableTop, v.position.y);
            const float under = apex * (0.5f - std::fabs(v.position.x)) / 0.5f;
            EXPECT_LE(v.position.y, under + 1e-4f) << name << " at x " << v.position.x;
        }
        EXPECT_GT(gableTop, 0.5f) << name << " has gable ends up under its ridge";
        EXPECT_LT(gableHalf, 0.49f) << name << "'s eaves overhang its gables";
    }
}

}  // namespace
}  // namespace nextstop
