// The vehicles' models as the prefabs place them: wheels that are round about their axle,
// bodies arched clear of their wheels, and coarser levels of detail that really are coarser.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "desktop/MeshLibrary.h"
#include "vehicle/RouteSign.h"

namespace nextstop {
namespace {

using Json = nlohmann::json;

const MeshKind& kind(const std::string& name) {
    bool known = false;
    const MeshKind& k = meshKinds()[meshKindIndex(name, &known)];
    EXPECT_TRUE(known) << name;
    return k;
}

Json prefab(const std::string& name) {
    std::ifstream in(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes" / "prefabs" / (name + ".json"));
    return Json::parse(in);
}

const Json* object(const Json& doc, const std::string& id) {
    for (const Json& o : doc["objects"])
        if (o.value("id", "") == id) return &o;
    return nullptr;
}

TEST(VehicleModelsTest, TheWheelIsRoundAboutItsAxleAtEveryLevel) {
    const MeshKind& wheel = kind("bus.wheel");
    constexpr float kRadius = 0.5f;  // BusDriver's wheel radius, which it rolls by
    for (int level = 0; level < wheel.levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const MeshData m = wheel.build(level);
        // In every direction about the axle the tread reaches the radius, and nowhere past it.
        constexpr int kDirections = 36;
        float reach[kDirections] = {};
        for (const MeshVertex& v : m.vertices) {
            const float r = std::hypot(v.position.y, v.position.z);
            ASSERT_LE(r, kRadius + 1e-4f);
            ASSERT_LE(std::fabs(v.position.x), 0.2f) << "wider than a tyre";
            for (int d = 0; d < kDirections; ++d) {
                const float a = 2 * 3.14159265f * static_cast<float>(d) / kDirections;
                reach[d] = std::max(reach[d], v.position.y * std::cos(a) + v.position.z * std::sin(a));
            }
        }
        for (int d = 0; d < kDirections; ++d) EXPECT_GT(reach[d], kRadius * 0.86f) << "direction " << d;
    }
}

// Each bus's body, at every level, leaves its wheels room wherever the suspension holds
// them: no corner of it inside the cylinder a wheel sweeps from hanging free to 15 cm up.
TEST(VehicleModelsTest, EveryBusBodyClearsItsWheels) {
    for (const char* name : {"Bus", "BusMidi", "BusLong"}) {
        SCOPED_TRACE(name);
        const Json doc = prefab(name);
        const Json* body = object(doc, "body");
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->value("position", Json::array({0, 0, 0})), Json::array({0, 0, 0}));
        ASSERT_FALSE(body->contains("scale"));
        const MeshKind& model = kind((*body)["components"][0]["mesh"]);
        std::vector<Vector3> wheels;
        for (const char* w : {"wheelFL", "wheelFR", "wheelRL", "wheelRR"}) {
            const Json* o = object(doc, w);
            ASSERT_NE(o, nullptr) << w;
            wheels.push_back({(*o)["position"][0], (*o)["position"][1], (*o)["position"][2]});
        }
        constexpr float kRadius = 0.5f, kHalfWidth = 0.16f, kTravel = 0.15f;
        auto inside = [&](Vector3 p) {
            for (const Vector3& w : wheels) {
                if (std::fabs(p.x - w.x) > kHalfWidth) continue;
                const float up = std::clamp(p.y - w.y, 0.f, kTravel);
                if (std::hypot(p.y - (w.y + up), p.z - w.z) < kRadius) return true;
            }
            return false;
        };
        for (int level = 0; level < model.levels; ++level) {
            const MeshData m = model.build(level);
            // Points over each triangle a few centimetres apart, so a large face cannot pass
            // through a wheel between its corners.
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const Vector3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                              c = m.vertices[m.indices[t + 2]].position;
                const float longest = std::max({(b - a).magnitude(), (c - a).magnitude(), (c - b).magnitude()});
                const int n = std::max(1, static_cast<int>(std::ceil(longest / 0.05f)));
                for (int i = 0; i <= n; ++i)
                    for (int j = 0; i + j <= n; ++j) {
                        const Vector3 p = a + (b - a) * (static_cast<float>(i) / n) + (c - a) * (static_cast<float>(j) / n);
                        ASSERT_FALSE(inside(p)) << "level " << level << " at " << p.x << ", " << p.y << ", " << p.z;
                    }
            }
        }
    }
}

TEST(VehicleModelsTest, FarLevelsCostAFewHundredTrianglesAndEachIsCoarser) {
    for (const char* name : {"bus.city.body", "bus.midi.body", "bus.long.body", "bus.wheel", "car.saloon", "car.hatch"}) {
        const MeshKind& k = kind(name);
        ASSERT_GE(k.levels, 3) << name;
        size_t previous = 0;
        for (int level = 0; level < k.levels; ++level) {
            const size_t triangles = k.build(level).indices.size() / 3;
            if (level > 0) {
                EXPECT_LT(triangles, previous) << name << " level " << level;
            }
            previous = triangles;
        }
        // What the renderer draws a bus with from about 200 m.
        EXPECT_LT(k.build(2).indices.size() / 3, 700u) << name;
    }
}

TEST(VehicleModelsTest, EveryLevelsRouteHasASign) {
    for (const char* route : {"", "1", "9", "10", "15", "99"}) {
        bool known = false;
        meshKindIndex(RouteSign::meshFor(route), &known);
        EXPECT_TRUE(known) << '"' << route << '"';
    }
}

}  // namespace
}  // namespace nextstop
