// The guides of the shipped Level1's first stop, in a running world: a bus driven straight
// along the lane but off its centre, towards the centre line or the kerb, is led into the
// channel and caught in the stop's window; the autopilot's route takes its bus off the lane
// through a bay's funnel to the marker.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "passengers/STopPoints.h"
#include "platform/PlayerPrefs.h"
#include "platform/Rigidbody.h"
#include "platform/Vehicle.h"
#include "support/SceneFolderFixture.h"
#include "vehicle/Autopilot.h"
#include "vehicle/DrivingControls.h"

namespace nextstop::testing {
namespace {

namespace fs = std::filesystem;

// Level1's first stop is 330 m along its first straight, which runs along +z at x = 120.
constexpr float kLaneX = 123.5f;
constexpr float kMarkerZ = 116.44f;

// The shipped scenes copied with Level1's first stop made `kind`, so a bay is tried on the
// same road; one folder per case, as the cases may run at once.
std::string sceneFolder(const char* kind, const char* name) {
    const fs::path shipped = fs::path(NEXTSTOP_ASSETS_DIR) / "scenes";
    const fs::path dir = fs::temp_directory_path() / ("nextstop-stopguide-" + std::string(name));
    fs::remove_all(dir);
    fs::copy(shipped, dir, fs::copy_options::recursive);
    nlohmann::json layout = nlohmann::json::parse(std::ifstream(shipped / "Level1.layout.json"));
    layout["stops"][0]["kind"] = kind;
    std::ofstream(dir / "Level1.layout.json", std::ios::trunc) << layout.dump();
    return dir.string();
}

struct Approach {
    const char* name;
    const char* kind;
    int carColor;
    float offset;     // m right of the lane's centre the bus is put, facing along it
    bool autopilot;   // otherwise driven dead straight, no hand on the wheel
};

void PrintTo(const Approach& a, std::ostream* os) { *os << a.name; }

class StopGuideTest : public SceneFolderFixture, public ::testing::WithParamInterface<Approach> {
protected:
    StopGuideTest() : SceneFolderFixture(sceneFolder(GetParam().kind, GetParam().name)) {}
    void TearDown() override {
        Autopilot::on = false;
        SceneFolderFixture::TearDown();
        fs::remove_all(fs::temp_directory_path() / ("nextstop-stopguide-" + std::string(GetParam().name)));
    }
};

TEST_P(StopGuideTest, LeadsTheBusIntoTheCatchWindow) {
    const Approach& a = GetParam();
    PlayerPrefs::SetInt("CarColor", a.carColor);
    load("Level1", 2);
    for (DrivingControls* c : world->FindObjectsOfType<DrivingControls>()) c->enabled = false;
    if (a.autopilot) Autopilot::engage(*world, true);
    GameObject& bus = object("Bus" + std::to_string(a.carColor));
    auto& driver = *bus.GetComponent<VehicleController>();
    auto& stops = *object("Stops").GetComponent<STopPoints>();
    // 60 m short of the marker: the funnel's mouth is 39 m short of it.
    bus.setPosition({kLaneX + a.offset, 2.2f, kMarkerZ - 60});
    run(30);  // settled on its wheels

    float nearest = 1e9f;
    bool caught = false;
    for (int frame = 0; frame < 40 * 60 && !caught; ++frame) {
        if (!a.autopilot) {
            // About 25 km/h, as a driver coming up to a stop.
            const float speed = Vector3::Dot(bus.GetComponent<Rigidbody>()->velocity(), bus.forward());
            driver.inputs = {};
            driver.inputs.throttle = speed < 7 ? 1.f : 0.f;
        }
        run(1);
        nearest = std::min(nearest, stops.distance);
        caught = bus.GetComponent<Rigidbody>()->isKinematic;
    }
    ASSERT_TRUE(caught) << "never caught; nearest " << nearest << " m from the marker, bus at " << bus.position().x
                        << ", " << bus.position().z;
    EXPECT_EQ(stops.currentIndex, 0);
    EXPECT_GE(stops.distance, STopPoints::kWindowNear);
    EXPECT_LE(stops.distance, STopPoints::kWindowFar);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopGuideTest,
                         ::testing::Values(Approach{"TowardsTheCentreLine", "kerb", 0, -2, false},
                                           Approach{"TowardsTheKerb", "kerb", 0, 2, false},
                                           Approach{"LongBusTowardsTheCentreLine", "kerb", 2, -2, false},
                                           Approach{"MidibusTowardsTheKerb", "kerb", 1, 2, false},
                                           Approach{"BayByTheAutopilot", "bay", 0, 0, true},
                                           Approach{"BayByTheAutopilotLongBus", "bay", 2, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nextstop::testing
