// The three shipped buses, loaded from their prefabs onto a flat road and driven. What they
// give, as measured here:
//                    length  wheelbase  lock  kerb to kerb  top speed  0-30 km/h  coast 50-5 km/h
//   BusMidi (red)    8.6 m   4.6 m      36°   20 m          52 km/h    4.0 s      11.8 s
//   Bus (yellow)     11.5 m  7.5 m      52°   23 m          55 km/h    4.8 s      12.4 s
//   BusLong (blue)   15.0 m  11.0 m     58°   30 m          48 km/h    5.6 s      11.0 s
// The long bus steers its front axle only, so its circle comes out wider than its length
// alone would give.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ClassRegistry.h"
#include "content/PrefabLibrary.h"
#include "content/SceneFile.h"
#include "platform/AssetCatalog.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicle/BusDriver.h"

namespace nextstop::testing {
namespace {

using Json = nlohmann::json;

const std::filesystem::path kScenes = std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes";
constexpr float kTile = 20.f;
constexpr float kFrame = 1.f / 60.f;
constexpr float kKmh = 3.6f;

class ShippedBus : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllClasses();
        Log::Reset();
        std::string error;
        ASSERT_TRUE(AssetCatalog::loadFile(kScenes / "catalog.json", error)) << error;
    }
    void TearDown() override {
        world.reset();
        resetGlobalFlags();
        Time::Reset();
    }

    // The prefab alone in a fresh world, on a long strip of road tiles (rays against one huge
    // box come back centimetres off), settled on its springs.
    BusDriver* place(const std::string& prefab) {
        world.reset();  // the world going away lets go of being the current one
        world = std::make_unique<World>();
        Json objects = Json::array();
        for (int x = -2; x <= 2; ++x)
            for (int z = -3; z <= 60; ++z)
                objects.push_back({{"id", "road" + std::to_string(x) + "_" + std::to_string(z)},
                                   {"position", {x * kTile, -0.5f, z * kTile}},
                                   {"components", {{{"type", "BoxCollider"}, {"size", {kTile, 1, kTile}}}}}});
        objects.push_back({{"id", "bus"}, {"prefab", prefab}, {"position", {0, 1.5f, 0}}});
        std::vector<std::unique_ptr<GameObject>> staged;
        std::string error;
        if (!readSceneJson(*world, prefab, Json{{"objects", objects}}, PrefabLibrary(kScenes / "prefabs"), staged,
                           error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        world->adopt(std::move(staged));
        BusDriver* driver = world->FindObjectOfType<BusDriver>();
        if (!driver) {
            ADD_FAILURE() << prefab << " has no BusDriver";
            return nullptr;
        }
        for (int i = 0; i < 120; ++i) world->Frame(kFrame);
        return driver;
    }
    float length(const BusDriver& d) const { return d.gameObject().GetComponent<BoxCollider>()->size.z; }

    // Kerb to kerb: the widest the outer front wheel's track spans, crept round at walking
    // pace on full right lock (a held key) through more than half a circle.
    float turningCircle(BusDriver& d) {
        world->input().setKey(Key::Right, true);
        std::vector<Vector3> track;
        float turned = 0;
        Vector3 heading = d.gameObject().forward();
        for (int i = 0; i < 90 * 60 && turned < 200.f; ++i) {
            d.inputs.throttle = d.forwardSpeed() < 1.5f ? 0.5f : 0.f;
            world->Frame(kFrame);
            const Vector3 now = d.gameObject().forward();
            turned += std::atan2(heading.z * now.x - heading.x * now.z, heading.x * now.x + heading.z * now.z) *
                      Mathf::Rad2Deg;
            heading = now;
            track.push_back(d.gameObject().TransformPoint(d.wheelPositions[0]));
        }
        if (turned < 200.f) return std::numeric_limits<float>::infinity();
        float widest = 0;
        for (size_t i = 0; i < track.size(); i += 5)
            for (size_t j = i + 5; j < track.size(); j += 5)
                widest = std::max(widest, std::hypot(track[i].x - track[j].x, track[i].z - track[j].z));
        return widest;
    }

    std::unique_ptr<World> world;
};

TEST_F(ShippedBus, TheLongerTheBusTheWiderItTurns) {
    struct Measured {
        std::string prefab;
        float length, circle;
    };
    std::vector<Measured> buses;
    for (const char* prefab : {"Bus", "BusMidi", "BusLong"}) {
        BusDriver* d = place(prefab);
        ASSERT_NE(d, nullptr);
        buses.push_back({prefab, length(*d), turningCircle(*d)});
        EXPECT_GT(buses.back().circle, 16.f) << prefab << ": a bus turns wider than a car";
        EXPECT_LT(buses.back().circle, 32.f) << prefab << ": and still gets round a town's corners";
    }
    std::sort(buses.begin(), buses.end(), [](const Measured& a, const Measured& b) { return a.length < b.length; });
    for (size_t i = 1; i < buses.size(); ++i)
        EXPECT_GT(buses[i].circle, buses[i - 1].circle + 2.f)
            << buses[i].prefab << " (" << buses[i].circle << " m) against " << buses[i - 1].prefab << " ("
            << buses[i - 1].circle << " m)";
}

struct PaceCase {
    const char* prefab;
    float topKmh;
};

class ShippedBusPace : public ShippedBus, public ::testing::WithParamInterface<PaceCase> {};

// Flat out it settles at its own top speed; let go from 50 km/h it slows to a crawl in a
// matter of seconds, rolling all the while.
TEST_P(ShippedBusPace, TopsOutAtItsOwnSpeedAndCoastsDownOffTheThrottle) {
    const PaceCase& c = GetParam();
    BusDriver* d = place(c.prefab);
    ASSERT_NE(d, nullptr);
    d->inputs.throttle = 1;
    for (int i = 0; i < 50 * 60; ++i) world->Frame(kFrame);
    EXPECT_NEAR(d->forwardSpeed() * kKmh, c.topKmh, 1.5f);

    d->inputs.throttle = 0;
    while (d->forwardSpeed() * kKmh > 50.f) world->Frame(kFrame);
    int frames = 0;
    for (; frames < 60 * 60 && d->forwardSpeed() * kKmh > 5.f; ++frames) {
        world->Frame(kFrame);
        if (frames == 3 * 60) {
            EXPECT_GT(d->forwardSpeed() * kKmh, 25.f) << "slows, is not stopped dead";
        }
    }
    EXPECT_GT(frames / 60.f, 8.f);
    EXPECT_LT(frames / 60.f, 15.f);
}

INSTANTIATE_TEST_SUITE_P(Table, ShippedBusPace,
                         ::testing::Values(PaceCase{"Bus", 55}, PaceCase{"BusMidi", 52}, PaceCase{"BusLong", 48}),
                         [](const auto& info) { return std::string(info.param.prefab); });

TEST_F(ShippedBus, TheHeavierTheBusTheSlowerItPullsAway) {
    struct Measured {
        std::string prefab;
        float mass, seconds;
    };
    std::vector<Measured> buses;
    for (const char* prefab : {"Bus", "BusMidi", "BusLong"}) {
        BusDriver* d = place(prefab);
        ASSERT_NE(d, nullptr);
        d->inputs.throttle = 1;
        int frames = 0;
        for (; frames < 30 * 60 && d->forwardSpeed() * kKmh < 30.f; ++frames) world->Frame(kFrame);
        buses.push_back({prefab, d->body->mass, frames / 60.f});
    }
    std::sort(buses.begin(), buses.end(), [](const Measured& a, const Measured& b) { return a.mass < b.mass; });
    for (size_t i = 1; i < buses.size(); ++i)
        EXPECT_GT(buses[i].seconds, buses[i - 1].seconds + 0.4f)
            << buses[i].prefab << " to 30 km/h in " << buses[i].seconds << " s against " << buses[i - 1].prefab
            << " in " << buses[i - 1].seconds << " s";
}

}  // namespace
}  // namespace nextstop::testing
