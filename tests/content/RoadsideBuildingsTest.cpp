// What the roadside's buildings, trees and fences are made of: whole storeys under roofs that
// cover them, trees whose kind follows their place, fences in whole bays.
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/LevelBuilder.h"
#include "content/LevelPart.h"
#include "content/RoadsideKit.h"

namespace nextstop::contenttest {
namespace {

using Json = nlohmann::json;
using levelparts::Footprint;
using levelparts::RoadsideKit;
constexpr double kRadians = std::numbers::pi / 180;

// A long road through every built-up theme and the countryside's farms.
LevelLayout everyTheme() {
    Json doc = Json::parse(R"({"layout": 1, "countdown": {"minutes": 5, "seconds": 1},
        "road": {"width": 14, "closed": true, "points": [[0, 0], [0, 600], [400, 600], [400, 0]]},
        "start": {"distance": 40},
        "scenery": {"houses": true, "trees": true, "seed": 9, "theme": "town",
                    "stretches": [{"distance": 400, "theme": "suburb"}, {"distance": 800, "theme": "downtown"},
                                  {"distance": 1200, "theme": "industrial"}, {"distance": 1500, "theme": "countryside"}]}})");
    LevelLayout layout;
    std::string error;
    EXPECT_TRUE(parseLevelLayout("Themes.layout.json", doc, layout, error)) << error;
    return layout;
}

std::string meshOf(const Json& o) {
    for (const Json& c : o.value("components", Json::array()))
        if (c["type"] == "MeshRenderer") return c["mesh"];
    return "";
}

// A point of the ground in an object's own frame, its scale left out.
LevelPoint local(const Json& o, double x, double z) {
    const double a = o["rotation"][1].get<double>() * kRadians;
    const double dx = x - o["position"][0].get<double>(), dz = z - o["position"][2].get<double>();
    return {dx * std::cos(a) - dz * std::sin(a), dx * std::sin(a) + dz * std::cos(a)};
}

TEST(RoadsideBuildingsTest, HousesAndBlocksStandInWholeStoreysUnderRoofsThatCoverThem) {
    const Json doc = buildLevelScene(everyTheme());
    const Json& objects = doc["objects"];
    std::map<std::string, int> roofs;
    int storeyed = 0;
    for (size_t i = 0; i + 1 < objects.size(); ++i) {
        const Json& walls = objects[i];
        const std::string name = walls.value("name", "");
        if (name != "House" && name != "Block" && name != "Shed" && name != "Barn") continue;
        const double height = walls["scale"][1], width = walls["scale"][0], length = walls["scale"][2];
        if (name == "House" || name == "Block") {
            ++storeyed;
            const double storeys = height / RoadsideKit::kStorey;
            EXPECT_NEAR(storeys, std::round(storeys), 1e-9) << walls["id"] << " is " << height << " m high";
        }
        // The roof is built next, over the same footprint turned the same way.
        const Json& roof = objects[i + 1];
        ASSERT_EQ(roof.value("name", ""), "Roof") << walls["id"];
        const std::string model = meshOf(roof);
        ++roofs[model];
        const LevelPoint centre = local(walls, roof["position"][0], roof["position"][2]);
        EXPECT_NEAR(std::hypot(centre.x, centre.z), 0, 1e-6) << roof["id"];
        EXPECT_NEAR(roof["rotation"][1].get<double>(), walls["rotation"][1].get<double>(), 1e-9) << roof["id"];
        // A pitched roof's eaves reach past the walls on every side, and hang no lower than a
        // storey's top half; a parapet stands flush on the walls' top.
        const bool flat = model.starts_with("roof.parapet");
        const double over = flat ? 0 : 0.3;
        EXPECT_GE(roof["scale"][0].get<double>(), width + 2 * over) << roof["id"];
        EXPECT_GE(roof["scale"][2].get<double>(), length + 2 * over) << roof["id"];
        const double base = roof["position"][1];
        EXPECT_LE(base, height + 1e-9) << roof["id"];
        EXPECT_GT(base, height - (flat ? 1e-9 : RoadsideKit::kStorey / 2)) << roof["id"];
        if (!flat) {
            EXPECT_GT(roof["scale"][1].get<double>(), 0.08 * roof["scale"][0].get<double>()) << roof["id"];
        }
    }
    EXPECT_GT(storeyed, 20);
    // Flat, gable, hip, with and without chimneys, sheds' and barns'.
    for (const char* model : {"roof.parapet", "roof.parapet.plant", "roof.gable", "roof.gable.chimney", "roof.hip",
                              "roof.hip.chimney", "roof.shed", "roof.barn"})
        EXPECT_GT(roofs[model], 0) << model;
}

// Trees and rocks take their kind from where they stand: the same place the same tree, whatever
// was built before it, and the kinds mixed along a road.
TEST(RoadsideBuildingsTest, ATreesKindFollowsItsPlace) {
    Json first = Json::array(), second = Json::array();
    RoadsideKit a(first, false), b(second, false);
    b.tree({500, 500}, 3, 3, Json::array({0.2, 0.5, 0.2, 1}));  // b has built one more before
    std::set<std::string> kinds;
    for (int i = 0; i < 40; ++i) {
        const LevelPoint at{i * 7.3, 2.0 + (i % 5) * 11.1};
        a.tree(at, 3, 3, Json::array({0.2, 0.5, 0.2, 1}));
        b.tree(at, 3, 3, Json::array({0.2, 0.5, 0.2, 1}));
        const std::string kind = meshOf(first.back());
        EXPECT_EQ(kind, meshOf(second.back())) << "at " << at.x << ", " << at.z;
        EXPECT_TRUE(kind.starts_with("tree.")) << kind;
        kinds.insert(kind);
        // Narrower kinds are taller for it, but none outgrows the place it was given.
        EXPECT_LE(first.back()["scale"][0].get<double>(), 3 + 1e-9);
    }
    EXPECT_EQ(kinds.size(), 4u) << "broadleaf, conifer, birch and poplar along forty places";
}

// A fence run is one object however long, its bays whole and as near their usual width as the
// models' counts allow.
TEST(RoadsideBuildingsTest, AFenceRunIsOneObjectInWholeBays) {
    struct Case {
        double length;
        levelparts::FenceStyle style;
        const char* model;
    };
    for (const Case& c : {Case{0.6, levelparts::FenceStyle::Picket, "fence.picket.1"},
                          Case{9, levelparts::FenceStyle::Picket, "fence.picket.4"},
                          Case{13, levelparts::FenceStyle::Picket, "fence.picket.8"},
                          Case{24, levelparts::FenceStyle::Palisade, "fence.palisade.8"},
                          Case{90, levelparts::FenceStyle::Palisade, "fence.palisade.16"}}) {
        Json objects = Json::array();
        RoadsideKit kit(objects, false);
        kit.fence(Footprint{{10, 20}, 30, c.length / 2, 0.06}, 2.2, c.style);
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(meshOf(objects[0]), c.model) << c.length << " m";
        EXPECT_DOUBLE_EQ(objects[0]["scale"][2].get<double>(), c.length);
    }
}

}  // namespace
}  // namespace nextstop::contenttest
