#include "content/LevelBuilder.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>

#include <gtest/gtest.h>

#include "content/ClassRegistry.h"
#include "content/PrefabLibrary.h"
#include "content/SceneFile.h"
#include "content/SceneFolder.h"
#include "content/SceneLibrary.h"
#include "level/GuiManager.h"
#include "level/Respawn.h"
#include "level/TimeHandler.h"
#include "platform/AssetCatalog.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace nextstop::contenttest {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kScenes = fs::path(NEXTSTOP_ASSETS_DIR) / "scenes";

// A 100 m square loop around the origin, driven anticlockwise seen from above.
constexpr const char* kSquare = R"({"layout": 1,
    "countdown": {"minutes": 3, "seconds": 45},
    "road": {"width": 10, "closed": true, "points": [[50, -50], [50, 50], [-50, 50], [-50, -50]]},
    "start": {"distance": 20},
    "scenery": {"houses": true, "trees": true, "seed": 3},
    "checkpoints": [{"distance": 250}],
    "failZones": [{"center": [0, 0], "size": [40, 40]}]})";

LevelLayout parsed(const std::string& text) {
    LevelLayout layout;
    std::string error;
    EXPECT_TRUE(parseLevelLayout("Square.layout.json", Json::parse(text), layout, error)) << error;
    return layout;
}

std::map<std::string, const Json*> byId(const Json& doc) {
    std::map<std::string, const Json*> objects;
    for (const Json& o : doc["objects"]) objects[o["id"].get<std::string>()] = &o;
    return objects;
}

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(LevelBuilderTest, BuildsOneStripPerSegmentShortOfTheCornersAndASquareAtEach) {
    const Json doc = buildLevelScene(parsed(kSquare));
    auto objects = byId(doc);
    for (int s = 0; s < 4; ++s) {
        const std::string id = "Road" + std::to_string(s);
        ASSERT_TRUE(objects.count(id)) << id;
        const Json& strip = *objects[id];
        EXPECT_EQ(strip["scale"], Json({10, 1, 90})) << id;  // 100 m less half the width at each corner
        EXPECT_EQ(strip["components"][0]["mesh"], "road");
        EXPECT_EQ(strip["components"][0]["material"], "Asphalt");
        EXPECT_TRUE(objects.count(id + "KerbL") && objects.count(id + "KerbR")) << id;
        EXPECT_TRUE(objects.count("Corner" + std::to_string(s)));
    }
    EXPECT_FALSE(objects.count("Road4"));
    EXPECT_EQ(objects["Corner1"]->at("position"), Json({50, 0.02, 50}));
}

TEST(LevelBuilderTest, AnOpenRoadRunsToItsEndsWithCornersOnlyBetween) {
    const Json doc = buildLevelScene(parsed(R"({"layout": 1, "countdown": {"minutes": 1, "seconds": 1},
        "road": {"width": 8, "points": [[0, 0], [0, 60], [40, 60]]}, "start": {"at": 0}})"));
    auto objects = byId(doc);
    EXPECT_EQ(objects["Road0"]->at("scale"), Json({8, 1, 56}));
    EXPECT_EQ(objects["Road0"]->at("position"), Json({0, 0.02, 28}));
    EXPECT_EQ(objects["Road1"]->at("scale"), Json({8, 1, 36}));
    EXPECT_EQ(objects["Road1"]->at("position"), Json({22, 0.02, 60}));
    EXPECT_TRUE(objects.count("Corner1"));
    EXPECT_FALSE(objects.count("Corner0") || objects.count("Corner2") || objects.count("Road2"));
    EXPECT_FALSE(objects.count("House1") || objects.count("Trunk1")) << "no scenery asked for";
    EXPECT_FALSE(objects.count("Checkpoint0") || objects.count("FailZone0"));
}

// Samples of a box's footprint on the ground: its corners, edges and inside.
std::vector<LevelPoint> footprint(const Json& box) {
    const double x = box["position"][0], z = box["position"][2];
    const double w = box["scale"][0], d = box["scale"][2];
    const double yaw = box.value("rotation", Json({0, 0, 0}))[1].get<double>() * std::numbers::pi / 180;
    std::vector<LevelPoint> points;
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            const double u = (i / 4.0 - 0.5) * w, v = (j / 4.0 - 0.5) * d;
            points.push_back({x + u * std::cos(yaw) + v * std::sin(yaw), z - u * std::sin(yaw) + v * std::cos(yaw)});
        }
    return points;
}

TEST(LevelBuilderTest, HousesAndTreesStandBesideTheRoadNeverOnItNorInTheFailZone) {
    const LevelLayout layout = parsed(kSquare);
    const Json doc = buildLevelScene(layout);
    int houses = 0, trees = 0;
    for (const Json& o : doc["objects"]) {
        const std::string name = o.value("name", "");
        if (name != "House" && name != "Tree") continue;
        (name == "House" ? houses : trees)++;
        Json ground = o;
        if (name == "Tree") ground["scale"] = {3.2, 1, 3.2};  // the crown's spread
        for (const LevelPoint& p : footprint(ground)) {
            EXPECT_GT(layout.road.distanceTo(p), 5) << o["id"] << " at " << p.x << ", " << p.z;
            EXPECT_FALSE(std::abs(p.x) < 20 && std::abs(p.z) < 20) << o["id"] << " in the fail zone";
        }
    }
    EXPECT_GT(houses, 4);
    EXPECT_GT(trees, 8);
    EXPECT_EQ(doc, buildLevelScene(layout)) << "the same seed builds the same level";
    LevelLayout reseeded = layout;
    reseeded.scenery.seed = 4;
    EXPECT_NE(doc, buildLevelScene(reseeded));
}

class LevelBuilderLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllClasses();
        std::string error;
        ASSERT_TRUE(AssetCatalog::loadFile(kScenes / "catalog.json", error)) << error;
    }

    // The layout built and read with the game's own prefabs; fails the test on an error.
    void load(const std::string& text) {
        const Json doc = buildLevelScene(parsed(text));
        std::string error;
        ASSERT_TRUE(readSceneJson(world, "Square.layout.json", doc, PrefabLibrary(kScenes / "prefabs"), staged, error))
            << error;
    }
    GameObject* find(const std::string& name) {
        for (auto& o : staged)
            if (o->name == name) return o.get();
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }

    World world;
    std::vector<std::unique_ptr<GameObject>> staged;
};

TEST_F(LevelBuilderLoadTest, StripsRunAlongTheirSegments) {
    load(kSquare);
    const Vector3 along[] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
    for (int s = 0; s < 4; ++s) {
        GameObject* strip = find("Road" + std::to_string(s));
        ASSERT_NE(strip, nullptr);
        expectNear(strip->forward(), along[s]);
    }
}

struct StartCase {
    double distance;
    Vector3 position;  // on the right-hand lane, a quarter of the width off the centre line
    Vector3 forward;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.distance << " m along"; }

class LevelBuilderStartTest : public LevelBuilderLoadTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelBuilderStartTest, BusesStandOnTheLaneFacingAlongTheRoad) {
    const StartCase& c = GetParam();
    Json layout = Json::parse(kSquare);
    layout["start"] = {{"distance", c.distance}};
    load(layout.dump());
    for (const char* name : {"Bus0", "Bus1", "Bus2", "Start0"}) {
        GameObject* bus = find(name);
        ASSERT_NE(bus, nullptr);
        expectNear(bus->position(), c.position);
        expectNear(bus->forward(), c.forward);
    }
    GameObject* chase = find("ChaseCam");
    ASSERT_NE(chase, nullptr);
    expectNear(chase->position(), c.position - c.forward * 16 + Vector3{0, 8 - 2.2f, 0});
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelBuilderStartTest,
                         ::testing::Values(StartCase{20, {52.5f, 2.2f, -30}, {0, 0, 1}},
                                           StartCase{120, {30, 2.2f, 52.5f}, {-1, 0, 0}},
                                           StartCase{390, {40, 2.2f, -52.5f}, {1, 0, 0}}));

TEST_F(LevelBuilderLoadTest, TheHudIsWiredToTheBusesCamerasAndCountdown) {
    load(kSquare);
    GameObject* countdown = find("Countdown");
    ASSERT_NE(countdown, nullptr);
    auto* timer = countdown->GetComponent<TimeHandler>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->mints, 3);
    EXPECT_EQ(timer->secnds, 45);
    EXPECT_EQ(timer->timerTxt.get(), find("TimerText")->GetComponent<Text>());
    EXPECT_EQ(timer->LevelFail.get(), find("FailPanel"));

    auto* gui = find("HUD")->GetComponent<GuiManager>();
    ASSERT_NE(gui, nullptr);
    ASSERT_EQ(gui->trucks.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gui->trucks[i].get(), find("Bus" + std::to_string(i)));

    auto* camera = find("CameraButton")->GetComponent<Button>();
    ASSERT_EQ(camera->onClick.size(), 1u);
    EXPECT_EQ(camera->onClick[0].target.get(), find("CameraRig"));
    EXPECT_EQ(camera->onClick[0].method, "Change");
    auto* rewind = find("RewindButton")->GetComponent<Button>();
    ASSERT_EQ(rewind->onClick.size(), 3u);
    EXPECT_EQ(rewind->onClick[2].target.get(), find("Bus2"));
    EXPECT_EQ(rewind->onClick[2].method, "RewindNow");
}

TEST_F(LevelBuilderLoadTest, ACheckpointSpansTheRoadWithItsRespawnPointBeforeIt) {
    load(kSquare);
    GameObject* gate = find("Checkpoint0");
    ASSERT_NE(gate, nullptr);
    // 250 m along: the middle of the west side, driven southwards.
    expectNear(gate->position(), {-50, 2, 0});
    expectNear(gate->forward(), {0, 0, -1});
    auto* box = gate->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FLOAT_EQ(box->size.x, 10);
    GameObject* point = gate->GetComponent<Respawn>()->totalSpawnPoints.get();
    ASSERT_EQ(point, find("CheckpointPoint0"));
    expectNear(point->position(), {-52.5f, 2.2f, 10});
    expectNear(point->forward(), {0, 0, -1});
}

bool hasObject(const World& world, const std::string& name) {
    for (auto& o : world.objects())
        if (o->name == name) return true;
    return false;
}

// The scene library builds a listed scene from its layout when it has no scene file, and the
// layout's errors come out of the load as a scene file's would.
TEST(LevelBuilderLibraryTest, AListedSceneWithOnlyALayoutIsBuiltFromIt) {
    registerAllClasses();
    SceneFolder folder;
    for (const auto& prefab : fs::directory_iterator(kScenes / "prefabs"))
        fs::copy_file(prefab.path(), folder.prefabs() / prefab.path().filename());
    fs::copy_file(kScenes / "catalog.json", folder.path() / "catalog.json");
    folder.write("scenes.json", R"({"scenes": ["Square"]})");
    folder.write("Square.layout.json", kSquare);
    SceneLibrary library;
    std::string error;
    ASSERT_TRUE(library.open(folder.path(), error)) << error;
    World world;
    library.install(world);
    ASSERT_TRUE(world.loadNow("Square", &error)) << error;
    EXPECT_TRUE(hasObject(world, "Bus0"));

    Json broken = Json::parse(kSquare);
    broken["road"]["width"] = 0;
    folder.write("Square.layout.json", broken.dump());
    EXPECT_FALSE(world.loadNow("Square", &error));
    EXPECT_EQ(error, R"(cannot load scene "Square": Square.layout.json: road.width: expected more than 0, got 0)");

    folder.write("Square.json", R"({"objects": [{"id": "Only"}]})");
    ASSERT_TRUE(world.loadNow("Square", &error)) << error;
    EXPECT_TRUE(hasObject(world, "Only")) << "a scene file wins over the layout";
    EXPECT_FALSE(hasObject(world, "Bus0"));
}

}  // namespace
}  // namespace nextstop::contenttest
