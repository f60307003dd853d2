// Where the figures of the shipped Level1 walk: at a stop and at the terminus, with the bus
// caught facing along the road or the wrong way round, every figure keeps clear of the
// shelter and of the bus body (only a figure being seated goes in, through the door), the
// terminus's figures appear at the door, and the stop still ends as it should.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "passengers/InBusScript.h"
#include "passengers/STopPoints.h"
#include "platform/Collider.h"
#include "support/SceneFolderFixture.h"

namespace nextstop::testing {
namespace {

constexpr float kRadius = 0.3f;  // the figures' capsule

struct Visit {
    const char* name;
    int carColor;
    int stop;      // the stop controller's index: 0 the first stop, 2 the terminus
    Vector3 at;    // the bus's origin, caught 1.4 m short of the marker in its own direction
    float yaw;
    const char* shelter;  // the served stop's roof, over its back wall and bench
};

void PrintTo(const Visit& v, std::ostream* os) { *os << v.name; }

// The shipped scenes themselves (an absolute folder replaces the fixtures' one).
class FigurePathsTest : public SceneFolderFixture, public ::testing::WithParamInterface<Visit> {
protected:
    FigurePathsTest() : SceneFolderFixture((std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes").string()) {}

    // How far a figure's edge reaches into a box of `size` at `center` in the axes of `frame`
    // (unscaled), seen from above; 0 or less is clear.
    static float into(const GameObject& frame, Vector3 center, Vector3 size, Vector3 figure) {
        const Vector3 p = frame.InverseTransformPoint(figure) - center;
        return std::min(size.x / 2 + kRadius - std::abs(p.x), size.z / 2 + kRadius - std::abs(p.z));
    }
};

TEST_P(FigurePathsTest, KeepClearOfTheShelterAndTheBusBody) {
    const Visit& v = GetParam();
    PlayerPrefs::SetInt("CarColor", v.carColor);
    load("Level1", 2);
    GameObject& bus = object("Bus" + std::to_string(v.carColor));
    GameObject& roof = object(v.shelter);
    const auto& body = *bus.GetComponent<BoxCollider>();
    const auto& boarding = *bus.Find("Boarding")->GetComponent<InBusScript>();
    object("Stops").GetComponent<STopPoints>()->currentIndex = v.stop;
    bus.setRotation(Quaternion::Euler(0, v.yaw, 0));
    bus.setPosition(v.at);

    const GameObject& door = *bus.Find("DoorPoint");
    std::set<const GameObject*> seen;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        run(1);
        for (GameObject* figure : world->FindGameObjectsWithTag("Human")) {
            const Vector3 p = figure->position();
            if (seen.insert(figure).second && v.stop == 2) {
                const Vector3 off = door.InverseTransformPoint(p);
                EXPECT_LT(std::hypot(off.x, off.z), 1.5f) << "appeared away from the door at frame " << frame;
            }
            ASSERT_LE(into(*roof.parent(), roof.localPosition(), roof.localScale(), p), 0)
                << "in the shelter at frame " << frame;
            const bool seating = std::ranges::any_of(boarding.incoming, [&](auto& f) { return f.get() == figure; });
            if (!seating) {
                ASSERT_LE(into(bus, body.center, body.size, p), 0) << "in the bus at frame " << frame;
            }
        }
    }
    EXPECT_EQ(seen.size(), 4u);
    if (v.stop == 2) {
        EXPECT_TRUE(shown("CompletePanel"));
        EXPECT_EQ(PlayerPrefs::GetInt("score"), 800);
    } else {
        EXPECT_TRUE(InBusScript::entered) << "all four boarded";
        EXPECT_EQ(object("Stops").GetComponent<STopPoints>()->currentIndex, v.stop + 1) << "and the bus left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FigurePathsTest,
    ::testing::Values(Visit{"StopAlong", 0, 0, {123.5f, 1.49f, 108.6f}, 0, "Stop0/ShelterRoof"},
                      Visit{"StopWrongWay", 0, 0, {123.5f, 1.49f, 111.4f}, 180, "Stop0/ShelterRoof"},
                      Visit{"StopWrongWayLongBus", 2, 0, {123.5f, 1.49f, 111.4f}, 180, "Stop0/ShelterRoof"},
                      Visit{"TerminusAlong", 0, 2, {8.6f, 1.49f, -223.5f}, 90, "Terminus/ShelterRoof"},
                      Visit{"TerminusAlongLongBus", 2, 2, {8.6f, 1.49f, -223.5f}, 90, "Terminus/ShelterRoof"},
                      Visit{"TerminusWrongWay", 0, 2, {11.4f, 1.49f, -223.5f}, -90, "Terminus/ShelterRoof"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nextstop::testing
