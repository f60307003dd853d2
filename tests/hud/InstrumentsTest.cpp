// The instruments and the guidance in the shipped Level1: the speed the cluster shows for a
// velocity, the minimap turning with the bus, the briefing going when the bus drives off.

#include <gtest/gtest.h>

#include <filesystem>

#include "hud/Briefing.h"
#include "level/GuiManager.h"
#include "hud/Instruments.h"
#include "hud/MiniMap.h"
#include "hud/RouteProgress.h"
#include "passengers/STopPoints.h"
#include "platform/Rigidbody.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiTree.h"
#include "support/SceneFolderFixture.h"
#include "vehicle/Autopilot.h"

namespace nextstop::testing {
namespace {

class ShippedLevel : public SceneFolderFixture {
protected:
    ShippedLevel() : SceneFolderFixture((std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes").string()) {}
    void SetUp() override {
        SceneFolderFixture::SetUp();
        load("Level1", 2);
        progress = object("InstCluster").GetComponent<RouteProgress>();
        instruments = object("InstCluster").GetComponent<Instruments>();
        bus = &object("Bus0");
    }
    RouteProgress* progress = nullptr;
    Instruments* instruments = nullptr;
    GameObject* bus = nullptr;
};

TEST_F(ShippedLevel, TheSpeedometerShowsTheBusSpeedOverTheGroundInKmh) {
    struct Case {
        Vector3 velocity;
        const char* shown;
    };
    const Case cases[] = {
        {{0, 0, 0}, "0 km/h"},
        {{0, 0, 10}, "36 km/h"},
        {{-5, 0, 0}, "18 km/h"},     // sideways or backwards, a speed is a speed
        {{3, 0, 4}, "18 km/h"},
        {{0, -6, 0}, "0 km/h"},      // falling is not driving
        {{0, 0, 13.9f}, "50 km/h"},  // rounded, not cut
    };
    for (const Case& c : cases) {
        bus->GetComponent<Rigidbody>()->setVelocity(c.velocity);
        progress->Update();
        instruments->Update();
        EXPECT_EQ(object("InstSpeed").GetComponent<Text>()->text, c.shown)
            << c.velocity.x << ", " << c.velocity.y << ", " << c.velocity.z;
    }
}

TEST_F(ShippedLevel, TheMinimapTurnsTheWorldSoTheBusPointsUp) {
    const MiniMap& map = *object("MiniMap").GetComponent<MiniMap>();
    for (float yaw : {0.f, 90.f, 200.f}) {
        bus->setRotation(Quaternion::Euler(0, yaw, 0));
        const Vector2 centre = map.toMap(bus->position());
        const Vector2 ahead = map.toMap(bus->position() + bus->forward() * 50);
        const Vector2 right = map.toMap(bus->position() + bus->right() * 30);
        EXPECT_NEAR(ahead.x, centre.x, 0.01f) << yaw;
        EXPECT_LT(ahead.y, centre.y - 10) << yaw;
        EXPECT_GT(right.x, centre.x + 5) << yaw;
        EXPECT_NEAR(right.y, centre.y, 0.01f) << yaw;
    }
    // Heading east, north lies to the bus's left.
    bus->setRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_LT(map.toMap(bus->position() + Vector3{0, 0, 40}).x, map.toMap(bus->position()).x - 5);
}

TEST_F(ShippedLevel, TheMinimapDrawsTheRoadTheRouteAheadAndTheStopWithinItsSquare) {
    auto& strokes = *object("MiniMap").GetComponent<UiStrokes>();
    ASSERT_EQ(strokes.source, object("MiniMap").GetComponent<MiniMap>()) << "filled when drawn";
    strokes.refresh();
    ASSERT_GE(strokes.lines.size(), 2u) << "the road and the route ahead";
    size_t points = 0;
    for (const auto& line : strokes.lines) points += line.points.size();
    EXPECT_LT(points, 400u) << "a few hundred points at most";
    EXPECT_FALSE(strokes.dots.empty()) << "the stop served, the terminus";
    EXPECT_FALSE(strokes.triangles.empty()) << "the bus";
}

TEST_F(ShippedLevel, TheBriefingStaysWhileTheBusStandsAndGoesWhenItDrivesOff) {
    GameObject& card = object("Briefing");
    EXPECT_TRUE(card.activeSelf());
    EXPECT_NE(card.GetComponent<Text>()->text.find("2 stops"), std::string::npos) << card.GetComponent<Text>()->text;
    EXPECT_NE(card.GetComponent<Text>()->text.find("4:30"), std::string::npos) << card.GetComponent<Text>()->text;
    runSeconds(3);
    EXPECT_TRUE(card.activeSelf()) << "standing still";
    Autopilot::engage(*world, true);
    runSeconds(3);
    EXPECT_FALSE(card.activeSelf());
}

TEST_F(ShippedLevel, TheBriefingGoesWhenAPanelStopsTheLevel) {
    object("HUD").GetComponent<GuiManager>()->Pause();
    run(1);
    EXPECT_FALSE(object("Briefing").activeSelf()) << "not over the pause panel";
}

// The clock may run out, or the bus roll into water, before it was ever driven off.
TEST_F(ShippedLevel, TheBriefingGoesWhenTheLevelEndsBeforeTheBusMoved) {
    for (const char* panel : {"FailPanel", "RespawnPanel", "CompletePanel", "FinishPanel"}) {
        load("Level1", 2);
        ASSERT_TRUE(object("Briefing").activeSelf());
        object(panel).SetActive(true);
        run(1);
        EXPECT_FALSE(object("Briefing").activeSelf()) << "not over the " << panel;
    }
}

// Leaving Level1's first stop, the second lies 560 m on round a hairpin, straight-line behind
// the bus: the marker must not send the driver back, and must once the bus faces the wrong way.
TEST_F(ShippedLevel, TheMarkerLeadsAlongTheRouteNotStraightBackToAStopPastAHairpin) {
    Autopilot::engage(*world, true);
    STopPoints* stops = object("Stops").GetComponent<STopPoints>();
    for (int i = 0; i < 60 * 90 && stops->currentIndex < 1; ++i) run(1);
    ASSERT_EQ(stops->currentIndex, 1) << "sent on from the first stop";
    runSeconds(4);  // the driving camera back behind the bus
    ASSERT_GT(progress->toGoal, 300.f);
    const Vector3 bus3 = bus->position(), goal = progress->goalAt();
    const Vector3 heading = bus->rotation() * Vector3{0, 0, 1};
    ASSERT_LT(Vector3::Dot(heading, goal - bus3), 0.f) << "the stop is behind the bus as the crow flies";
    EXPECT_FALSE(object("StopMarker").activeSelf()) << "the way on is ahead, in view";

    Autopilot::engage(*world, false);
    bus->setRotation(bus->rotation() * Quaternion::Euler(0, 180, 0));
    runSeconds(3);  // the chase camera comes round behind it
    EXPECT_TRUE(object("StopMarker").activeSelf()) << "facing away from the route";
}

TEST_F(ShippedLevel, TheInstrumentsAndTheGuidanceCatchNoTap) {
    // Over a panel's button the briefing would otherwise take the tap meant for it.
    object("CornerPanel").SetActive(true);
    object("StopMarker").SetActive(true);
    for (const char* name : {"InstCluster", "InstSpeed", "Briefing", "CornerPanel", "StopMarker", "MiniMap"}) {
        GameObject& o = object(name);
        const UiHit hit = uiHitTest(*world, o.GetComponent<RectTransform>()->screenRect().center());
        EXPECT_TRUE(!hit.element || &hit.element->gameObject() != &o) << name;
    }
}

}  // namespace
}  // namespace nextstop::testing
