/*
 * Builds level scenes from small layouts and checks what stands beside the road, first as scene
 * Json and then as a loaded physics world. The Json tests start from themedLayout, pass it through
 * the parser and the scene builder, and read names, scales and components off the result, sampling
 * footprints against the layout's roads, streets, stops and zones. The loaded tests read the same
 * kind of scene into a World and look at its colliders and at what rays meet. The two name sets
 * tie the parts together: they decide which objects are checked for trespass and which must be
 * solid.
 */
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ClassRegistry.h"
#include "content/LevelBuilder.h"
#include "content/LevelPart.h"
#include "content/PrefabLibrary.h"
#include "content/RoadCurve.h"
#include "content/RoadPart.h"
#include "content/SceneFile.h"
#include "platform/AssetCatalog.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/World.h"

namespace nextstop::contenttest {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Used just by the loaded tests, for the catalog and the prefabs; the theme tests don't refer to
// it.
const fs::path kScenes = fs::path(NEXTSTOP_ASSETS_DIR) / "scenes";
constexpr double kRadians = std::numbers::pi / 180;

// A loop round a harbour basin, with a stop, a side street off the outside and a street
// running away from the loop: everything a roadside must keep clear of.
Json themedLayout(const std::string& theme, uint32_t seed = 5) {
    // The numbers hang together: the 14 m road is centred on x = 0 here, so the street starting at
    // x = -7 begins at its west edge, and the fail zone spans x 35 to 215 and z 50 to 350, leaving
    // 28 m between it and the west side's inner edge at x = 7.
    Json layout = Json::parse(R"({"layout": 1, "countdown": {"minutes": 5, "seconds": 1},
        "road": {"width": 14, "closed": true, "points": [[0, 0], [0, 400], [250, 400], [250, 0]]},
        "start": {"distance": 40},
        "failZones": [{"center": [125, 200], "size": [180, 300]}],
        "stops": [{"distance": 150}], "walkers": [{"distance": 480}],
        "sideStreets": [{"distance": 300, "side": "left", "length": 40}],
        "streets": [{"width": 10, "points": [[-7, 250], [-150, 250]]}]})");
    // Written over the parsed text because theme and seed vary from test to test. A list made up
    // of pairs that each start with a string becomes a Json object, not an array.
    layout["scenery"] = {{"houses", true}, {"trees", true}, {"seed", seed}, {"theme", theme}};
    return layout;
}

// A failed parse is reported but doesn't stop the caller, which goes on with the layout as the
// parser left it.
LevelLayout parsed(const Json& doc) {
    LevelLayout layout;
    std::string error;
    EXPECT_TRUE(parseLevelLayout("Themed.layout.json", doc, layout, error)) << error;
    return layout;
}

// What the roadside builds that stands on the ground, and which of it is solid.
const std::set<std::string> kSolid = {"House", "Block", "Shed", "Barn", "Silo", "Tree", "StreetLamp", "Hedge",
                                      "Fence", "Container", "Chimney", "Rock", "Bollard", "ParkedCar", "CraneLeg"};
// These names are held clear of roads, stops and zones like the solid ones, but the collider
// checks pass them over. A name in neither set, such as Roof or Bench, is merely counted.
const std::set<std::string> kFlat = {"Pavement", "Field", "Quay", "QuayEdge", "GardenPath", "Shopfront"};

// An object without a name gives an empty string, which is in neither set, so it is passed over.
std::string nameOf(const Json& o) { return o.value("name", ""); }

// Samples of an object's footprint on the ground: corners, edges and inside of its scale's box.
std::vector<LevelPoint> footprint(const Json& o) {
    // Position and scale are taken as world values, which holds just for objects without a parent.
    const double x = o["position"][0], z = o["position"][2];
    const double w = o["scale"][0], d = o["scale"][2];
    // The rotation is optional and counts as none when absent.
    const double yaw = o.value("rotation", Json({0, 0, 0}))[1].get<double>() * kRadians;
    std::vector<LevelPoint> points;
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            // Five steps each way from -0.5 to 0.5 make 25 points, a quarter of a side apart: a 20
            // m side is sampled every 5 m, its ends included.
            const double u = (i / 4.0 - 0.5) * w, v = (j / 4.0 - 0.5) * d;
            // Yaw turns as road headings do, clockwise from +z seen from above: at 90° the depth
            // runs along +x and the width along -z.
            points.push_back({x + u * std::cos(yaw) + v * std::sin(yaw), z - u * std::sin(yaw) + v * std::cos(yaw)});
        }
    return points;
}

// The foot of the perpendicular is clamped to the segment's ends. For p (3, 4) and a segment from
// (0, 0) to (0, 10), t is 0.4 and the distance 3. The ends must differ, as the squared length is
// the divisor.
double toSegment(LevelPoint p, LevelPoint a, LevelPoint b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double t = std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / (dx * dx + dz * dz), 0.0, 1.0);
    return std::hypot(p.x - a.x - dx * t, p.z - a.z - dz * t);
}

// Why p may not hold a roadside thing, or empty.
std::string trespass(const LevelLayout& layout, LevelPoint p) {
    // The checks run in a fixed order and the first that matches gives the reason. Their
    // comparisons are strict, so a point exactly half the road's width from it, 7 m here, may hold
    // something.
    const RoadCurve road(layout.road);
    if (road.distanceTo(p) < road.width() / 2) return "on the road";
    for (const LevelStreet& street : layout.streets)
        if (RoadCurve(street.road).distanceTo(p) < street.road.width / 2) return "on a street";
    // A side street with side 0 is tested on both sides of the road, one with -1 or 1 just on its
    // own.
    for (const LevelSideStreet& street : layout.sideStreets)
        for (int side : {-1, 1}) {
            const levelparts::SideStreetLine line = levelparts::sideStreetLine(road, street, side);
            if ((street.side == 0 || street.side == side) && toSegment(p, line.from, line.to) < street.width / 2)
                return "on a side street";
        }
    for (const LevelFailZone& zone : layout.failZones)
        if (std::abs(p.x - zone.center.x) < zone.width / 2 && std::abs(p.z - zone.center.z) < zone.depth / 2)
            return "in a fail zone";
    // The stop's pavement, shelter and sign: beside the lane, from 4 m before it to 8 m after.
    for (double at : layout.stops) {
        const RoadPose pose = road.poseAt(at);
        const double s = std::sin(pose.heading * kRadians), c = std::cos(pose.heading * kRadians);
        const double dx = p.x - pose.at.x, dz = p.z - pose.at.z;
        // The offset is split along the heading (sin, cos) and to its right (cos, -sin), then
        // measured from the middle of the right-hand lane. On a 14 m road that lane is 3.5 m out,
        // so the strip from 4.2 to 8.2 covers 7.7 to 11.7 m from the centre line, starting 0.7 m
        // beyond the road's edge.
        const double forward = dx * s + dz * c, right = dx * c - dz * s - road.width() / 4;
        if (forward > -4 && forward < 8 && right > 4.2 && right < 8.2) return "on a stop's pavement";
    }
    return "";
}

// How far along `road` its point nearest to p is.
double alongRoad(const RoadCurve& road, LevelPoint p) {
    const auto& samples = road.samples();
    double nearest = INFINITY, along = 0;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const LevelPoint a = samples[i].pose.at, b = samples[i + 1].pose.at;
        const double d = toSegment(p, a, b);
        // On a tie the earlier piece of the road is kept, so a point equally near two pieces gets
        // the smaller distance.
        if (d >= nearest) continue;
        nearest = d;
        const double t = std::hypot(p.x - a.x, p.z - a.z) / std::max(1e-9, std::hypot(b.x - a.x, b.z - a.z));
        along = samples[i].distance + std::min(1.0, t) * (samples[i + 1].distance - samples[i].distance);
    }
    return along;
}

// An object's name and the fewest of it that show the theme was really built.
struct Signature {
    const char* name;
    int atLeast;
};

struct ThemeCase {
    const char* theme;
    std::vector<Signature> builds;
    std::vector<const char*> never;  // another theme's signature
    double tallest;                  // metres its tallest building reaches at least
};

// googletest finds this through the struct's namespace and prints the theme where it would
// otherwise print raw bytes.
void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.theme; }

class RoadsideThemeTest : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(RoadsideThemeTest, BuildsItsOwnThingsClearOfRoadsZonesAndStops) {
    const ThemeCase& c = GetParam();
    const LevelLayout layout = parsed(themedLayout(c.theme));
    const Json doc = buildLevelScene(layout);
    std::map<std::string, int> counts;
    double tallest = 0;
    for (const Json& o : doc["objects"]) {
        const std::string name = nameOf(o);
        // Counted before the filter, so that names outside both sets, like Roof and Mound, can
        // still be asked for in the cases.
        ++counts[name];
        if (!kSolid.count(name) && !kFlat.count(name)) continue;
        // With a parent, the position and rotation would be relative to it and the footprint below
        // would land in the wrong place.
        ASSERT_FALSE(o.contains("parent")) << o["id"];
        // The height is the y scale. Roofs were passed over above, so a house counts by its walls
        // alone, while a chimney or a crane leg counts like a building.
        if (name != "Tree" && name != "StreetLamp") tallest = std::max(tallest, o["scale"][1].get<double>());
        for (const LevelPoint& p : footprint(o)) {
            const std::string why = trespass(layout, p);
            EXPECT_EQ(why, "") << o["id"] << " at " << p.x << ", " << p.z;
            // One report per object is enough; otherwise a house standing on the road could fail
            // up to 25 times.
            if (!why.empty()) break;
        }
    }
    for (const Signature& s : c.builds) EXPECT_GE(counts[s.name], s.atLeast) << c.theme << " builds " << s.name;
    // Looking up a name that was not built adds it with a count of 0, which is just what is
    // expected here.
    for (const char* name : c.never) EXPECT_EQ(counts[name], 0) << c.theme << " builds " << name;
    EXPECT_GE(tallest, c.tallest);
}

TEST_P(RoadsideThemeTest, EverySolidThingHasASolidCollider) {
    const Json doc = buildLevelScene(parsed(themedLayout(GetParam().theme)));
    for (const Json& o : doc["objects"]) {
        if (!kSolid.count(nameOf(o))) continue;
        bool solid = false;
        for (const Json& c : o["components"]) {
            // "Collider" has 8 letters, so the type must have something in front of it, as
            // BoxCollider does. A missing isTrigger counts as false, and one solid collider is
            // enough even beside triggers.
            const std::string type = c["type"];
            if (type.size() > 8 && type.ends_with("Collider") && !c.value("isTrigger", false)) solid = true;
        }
        EXPECT_TRUE(solid) << o["id"] << " has no solid collider";
    }
}

TEST_P(RoadsideThemeTest, TheSameSeedBuildsTheSameRoadside) {
    const Json doc = buildLevelScene(parsed(themedLayout(GetParam().theme)));
    // Arrays compare in order, so the objects must come out in the same sequence with the same
    // values, not merely be the same set.
    EXPECT_EQ(doc, buildLevelScene(parsed(themedLayout(GetParam().theme))));
    EXPECT_NE(doc, buildLevelScene(parsed(themedLayout(GetParam().theme, 6))));
}

// Each stays well inside what the renderer draws one by one at a steady frame rate.
TEST_P(RoadsideThemeTest, KeepsALevelToASensibleNumberOfObjects) {
    const Json doc = buildLevelScene(parsed(themedLayout(GetParam().theme)));
    // The limit covers the whole scene, not just what the theme adds.
    EXPECT_LT(doc["objects"].size(), 1500u);
}

// Six themes through four tests make 24. The theme also becomes the test's name, so each must be
// unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Themes, RoadsideThemeTest,
    ::testing::Values(
        ThemeCase{"town", {{"House", 10}, {"Roof", 10}, {"Tree", 30}}, {"StreetLamp", "Field", "Container"}, 5},
        ThemeCase{"downtown", {{"Block", 30}, {"StreetLamp", 20}, {"Pavement", 30}, {"Bench", 3}}, {"Field", "Hedge"}, 30},
        ThemeCase{"suburb", {{"House", 20}, {"Roof", 20}, {"Hedge", 10}, {"Fence", 5}, {"Tree", 15}},
                  {"Block", "Container"}, 3},
        ThemeCase{"countryside", {{"Field", 20}, {"Hedge", 30}, {"Barn", 1}, {"Rock", 2}, {"Mound", 1}},
                  {"Block", "StreetLamp", "House"}, 5},
        ThemeCase{"industrial", {{"Shed", 5}, {"Container", 20}, {"Chimney", 1}, {"Fence", 20}},
                  {"House", "Field"}, 7},
        ThemeCase{"harbour", {{"Quay", 10}, {"Bollard", 20}, {"CraneLeg", 4}, {"Container", 5}},
                  {"House", "Field", "Hedge"}, 7}),
    [](const auto& info) { return std::string(info.param.theme); });

// Stretches change the theme along the road; the street takes the theme of the road nearest it.
TEST(RoadsideStretchTest, EachStretchBuildsItsThemeAndStreetsFollowTheRoadBesideThem) {
    Json doc = themedLayout("downtown");
    doc["scenery"]["stretches"] = Json::parse(R"([{"distance": 330, "theme": "countryside"}])");
    const LevelLayout layout = parsed(doc);
    const RoadCurve road(layout.road);
    int lampsOnStreet = 0;
    const Json built = buildLevelScene(layout);
    for (const Json& o : built["objects"]) {
        const std::string name = nameOf(o);
        // Lamps and fields serve as markers: the cases above demand lamps and forbid fields
        // downtown, and the reverse in the countryside.
        if (name != "StreetLamp" && name != "Field") continue;
        const LevelPoint p{o["position"][0], o["position"][2]};
        // Within 10 m of the street, whose own half width is 5 m, a thing is put down to the
        // street and kept out of the check along the road.
        if (RoadCurve(layout.streets[0].road).distanceTo(p) < 10) {
            lampsOnStreet += name == "StreetLamp";
            continue;
        }
        // How far along the road the thing stands: downtown before 330 m, countryside after.
        const double along = alongRoad(road, p);
        // Things from 315 to 345 m, either side of the change, are not judged, nor those in the
        // first 15 m, where the closed road's countryside end meets its downtown start.
        if (along > 15 && along < 315) {
            EXPECT_EQ(name, "StreetLamp") << o["id"] << " " << along << " m along";
        } else if (along > 345) {
            EXPECT_EQ(name, "Field") << o["id"] << " " << along << " m along";
        }
    }
    // The street branches off at 250 m, downtown.
    EXPECT_GT(lampsOnStreet, 3);
}

class LoadedRoadsideTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test's body, so no test runs without the
    // catalog.
    void SetUp() override {
        registerAllClasses();
        std::string error;
        ASSERT_TRUE(AssetCatalog::loadFile(kScenes / "catalog.json", error)) << error;
    }

    // The layout built, read with the game's own prefabs and made part of the world.
    void load(const LevelLayout& layout) {
        // The read fills this list, and adopt then hands the objects over to the world. If the
        // read fails, load returns before that and the staged objects are destroyed.
        std::vector<std::unique_ptr<GameObject>> staged;
        std::string error;
        ASSERT_TRUE(readSceneJson(world, "Themed.layout.json", buildLevelScene(layout), PrefabLibrary(kScenes / "prefabs"),
                                  staged, error))
            << error;
        world.adopt(std::move(staged));
    }

    // How far out along the ground the ray from `from` first meets the edge wall, passing
    // through everything else; infinity where nothing stops it within `reach`.
    double wallAlong(Vector3 from, Vector3 direction, float reach) {
        // The direction must have length 1 for the distance travelled to be in metres.
        float travelled = 0;
        while (travelled < reach) {
            auto hit = world.physics().raycast(from + direction * travelled, direction, reach - travelled);
            if (!hit) return INFINITY;
            // The next ray starts 5 cm past the hit, so that it doesn't meet the same surface
            // again; each round therefore moves on and the loop ends. The returned distance
            // includes that step: a wall met at 12 m gives 12.05.
            travelled += hit->distance + 0.05f;
            if (hit->collider->gameObject().name == "EdgeWall") return travelled;
        }
        return INFINITY;
    }

    // googletest makes a new fixture for each test, so no test sees another's objects.
    World world;
};

// A bus meets what it sees: a collider no wider than its thing, a trunk's and not its crown's.
TEST_F(LoadedRoadsideTest, CollidersAreNoWiderThanWhatTheyShow) {
    // One road through all six themes, so that every name in kSolid has a place to be built.
    Json doc = themedLayout("downtown");
    doc["scenery"]["stretches"] = Json::parse(R"([{"distance": 220, "theme": "suburb"},
        {"distance": 420, "theme": "countryside"}, {"distance": 650, "theme": "industrial"},
        {"distance": 800, "theme": "harbour"}, {"distance": 1200, "theme": "town"}])");
    load(parsed(doc));
    std::set<std::string> seen;
    for (const auto& o : world.objects()) {
        if (!kSolid.count(o->name)) continue;
        seen.insert(o->name);
        const Collider* collider = o->GetComponent<Collider>();
        ASSERT_NE(collider, nullptr) << o->name;
        const ColliderShape shape = collider->worldShape();
        const Vector3 scale = o->lossyScale();
        // Both half extents, or the radius, are held to half the longer ground side plus 1 %,
        // whichever way the collider lies: a thing 4 by 10 m allows 5.05 m.
        const float half = std::max(scale.x, scale.z) / 2 * 1.01f;
        if (shape.kind == ColliderShape::Kind::Box)
            EXPECT_TRUE(shape.halfExtents.x <= half && shape.halfExtents.z <= half) << o->name;
        else
            EXPECT_LE(shape.radius, half) << o->name;
        if (o->name == "Tree") {
            // The check above would let a tree 3 m wide have a radius of 1.5 m, its crown's, so
            // the trunk needs a limit of its own.
            EXPECT_LT(shape.radius, 0.3f);
        }
    }
    // Other names were filtered out, so a difference means a kind was not built: a name added to
    // kSolid must also appear somewhere along this road.
    EXPECT_EQ(seen, kSolid) << "every kind of solid thing was looked at";
}

TEST_F(LoadedRoadsideTest, AWallClosesTheGroundExceptWhereAFailZoneReachesItsEdge) {
    Json doc = themedLayout("countryside");
    // Only a zone over the ground's east edge, straight out from its centre.
    doc["failZones"] = Json::parse(R"([{"center": [350, 200], "size": [60, 80]}])");
    const LevelLayout layout = parsed(doc);
    const levelparts::Ground ground = levelparts::groundFor(layout);
    // The zone spans x 320 to 380 and z 160 to 240. It has to cover the point where the ray due
    // east leaves the ground, so a change in the ground's size stops the test here and not in a
    // puzzling failure below.
    ASSERT_NEAR(ground.center.x + ground.width / 2, 350, 1e-9) << "the zone straddles the edge";
    ASSERT_NEAR(ground.center.z, 200, 1e-9);
    load(layout);
    for (int i = 0; i < 16; ++i) {
        // Angles run from +x towards +z, unlike headings: 0 is east, where the zone lies, and 4 is
        // north.
        const double angle = i * 22.5 * kRadians;
        const Vector3 direction{static_cast<float>(std::cos(angle)), 0, static_cast<float>(std::sin(angle))};
        // Out to the ground's edge along this direction.
        const double edge = std::min(ground.width / 2 / std::max(1e-9, std::abs(std::cos(angle))),
                                     ground.depth / 2 / std::max(1e-9, std::abs(std::sin(angle))));
        bool zone = false;
        // Walks the ray in 1 m steps up to the edge. A direction that crosses a zone on the way is
        // not judged, except due east.
        for (double t = 0; t < edge; t += 1) {
            const LevelPoint p{ground.center.x + direction.x * t, ground.center.z + direction.z * t};
            for (const LevelFailZone& z : layout.failZones)
                zone = zone || (std::abs(p.x - z.center.x) < z.width / 2 && std::abs(p.z - z.center.z) < z.depth / 2);
        }
        // Two heights, so a wall that starts above 0.9 m or ends below 2 m fails.
        for (float height : {0.9f, 2.f}) {
            const Vector3 from{static_cast<float>(ground.center.x), height, static_cast<float>(ground.center.z)};
            // The ray reaches 10 m past the edge, so the open direction must also be free of a
            // wall just outside the ground.
            const double wall = wallAlong(from, direction, static_cast<float>(edge + 10));
            if (i == 0) {
                EXPECT_EQ(wall, INFINITY) << "open over the zone at the edge";
            } else if (!zone) {
                // No wall gives infinity, which fails here too. With the 5 cm step included, the
                // wall must be met more than 5 cm inside the edge.
                EXPECT_LT(wall, edge) << "direction " << i << " at " << height << " m";
            }
        }
    }
}

}  // namespace
}  // namespace nextstop::contenttest
