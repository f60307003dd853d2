// A built level's raised road driven by the game's own bus: up a hill and across a bridge it
// stays on its wheels on the deck, its height following the road's; steered into a bridge's
// railing, the railing holds it on the deck.

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "content/ClassRegistry.h"
#include "content/LevelLayout.h"
#include "content/RoadCurve.h"
#include "content/SceneFolder.h"
#include "content/SceneLibrary.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicle/BusDriver.h"

namespace nextstop::contenttest {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kScenes = fs::path(NEXTSTOP_ASSETS_DIR) / "scenes";

// Northwards: up 5 m over the first 100 m, a bridge 5 m up for the next 100 m, down again over
// 100 m and on along the ground.
const char* const kHillAndBridge = R"({"layout": 1, "countdown": {"minutes": 9, "seconds": 1},
    "road": {"width": 10, "points": [[0, 0], {"at": [0, 100], "height": 5}, {"at": [0, 200], "height": 5},
                                     [0, 300], [0, 400]]},
    "bridges": [{"from": {"distance": 100}, "to": {"distance": 200}}],
    "music": false})";
constexpr double kBridgeFrom = 100, kBridgeTo = 200, kDeck = 5;

class RaisedRoadDriving : public ::testing::Test {
protected:
    ~RaisedRoadDriving() override { Time::Reset(); }

    // The layout, started `start` metres along, loaded as the game loads a level.
    void load(double start) {
        registerAllClasses();
        PlayerPrefs::Use(nullptr);
        Log::Reset();
        for (const auto& prefab : fs::directory_iterator(kScenes / "prefabs"))
            fs::copy_file(prefab.path(), folder.prefabs() / prefab.path().filename());
        fs::copy_file(kScenes / "catalog.json", folder.path() / "catalog.json");
        folder.write("scenes.json", R"({"scenes": ["Hill"]})");
        Json layout = Json::parse(kHillAndBridge);
        layout["start"] = {{"distance", start}};
        folder.write("Hill.layout.json", layout.dump());
        LevelLayout parsed;
        std::string error;
        ASSERT_TRUE(parseLevelLayout("Hill", layout, parsed, error)) << error;
        curve = std::make_unique<RoadCurve>(parsed.road);
        ASSERT_TRUE(library.open(folder.path(), error)) << error;
        library.install(world);
        ASSERT_TRUE(world.loadNow("Hill", &error)) << error;
        for (auto& o : world.objects())
            if (o->name == "Bus0" && o->activeInHierarchy()) bus = o.get();
        ASSERT_NE(bus, nullptr);
        driver = bus->GetComponent<BusDriver>();
        ASSERT_NE(driver, nullptr);
        for (int i = 0; i < 120; ++i) world.Frame(1.f / 60);  // onto its wheels
    }
    // The bus's origin above the road's surface under it.
    float clearance() const {
        return bus->position().y - static_cast<float>(curve->poseAt(bus->position().z).height);
    }

    SceneFolder folder;
    SceneLibrary library;
    World world;
    std::unique_ptr<RoadCurve> curve;
    GameObject* bus = nullptr;
    BusDriver* driver = nullptr;
};

TEST_F(RaisedRoadDriving, ABusDrivesUpTheHillAcrossTheBridgeAndDownOnItsWheels) {
    load(10);
    const float resting = clearance();
    EXPECT_GT(resting, 1.f);
    EXPECT_LT(resting, 2.f);
    world.input().setKey(Key::Up, true);
    float highest = 0, lowest = INFINITY;
    int airborne = 0, frames = 0;
    for (; frames < 60 * 60 && bus->position().z < 350; ++frames) {
        world.Frame(1.f / 60);
        const float z = bus->position().z;
        if (z < 15) continue;
        const float c = clearance();
        highest = std::max(highest, c);
        lowest = std::min(lowest, c);
        if (driver->groundedWheels() < 4) ++airborne;
        ASSERT_LT(std::abs(bus->position().x - 2.5f), 1.f) << "kept to its lane at " << z << " m";
        if (z > kBridgeFrom + 10 && z < kBridgeTo - 10) {
            ASSERT_GT(bus->position().y, kDeck + 1) << "on the deck at " << z << " m";
        }
    }
    EXPECT_GE(bus->position().z, 350) << "made it over";
    // Its height follows the road's within a few centimetres of its springs' give.
    EXPECT_LT(highest - resting, 0.15f);
    EXPECT_LT(resting - lowest, 0.15f);
    EXPECT_EQ(airborne, 0) << "a wheel left the road on " << airborne << " frames";
}

// The front right corner of the bus's body, in its own frame.
constexpr Vector3 kFrontRight{1.25f, 0, 5.75f};

TEST_F(RaisedRoadDriving, TheBridgesRailingHoldsABusSteeredIntoIt) {
    load(kBridgeFrom + 10);
    ASSERT_GT(bus->position().y, kDeck + 1);
    // The level's controls set the pedals each frame; the keys fold into them, as a player's do.
    world.input().setKey(Key::Up, true);
    world.input().setKey(Key::Right, true);  // into the railing
    float lowest = INFINITY, furthest = 0;
    for (int i = 0; i < 6 * 60 && bus->position().z < kBridgeTo - 15; ++i) {
        world.Frame(1.f / 60);
        lowest = std::min(lowest, bus->position().y);
        furthest = std::max(furthest, bus->TransformPoint(kFrontRight).x);
    }
    // The railing's face stands on the kerb line, 5 m out.
    EXPECT_GT(furthest, 4.8f) << "reached the railing";
    EXPECT_LT(furthest, 5.1f) << "the railing kept the bus's corner behind it";
    EXPECT_GT(lowest, kDeck + 1) << "never fell off the deck";
}

}  // namespace
}  // namespace nextstop::contenttest
