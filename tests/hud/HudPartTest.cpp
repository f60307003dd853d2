// What the level builder writes for the minimap and the guidance: the roads' centre lines as
// the layout draws them, thinned to a few hundred points, and the goals of the level.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "content/LevelBuilder.h"
#include "content/LevelLayout.h"
#include "content/RoadCurve.h"

namespace nextstop::testing {
namespace {

using Json = nlohmann::json;

LevelLayout layoutOf(const std::string& level) {
    LevelLayout layout;
    std::string error;
    EXPECT_TRUE(readLevelLayoutFile(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes" / (level + ".layout.json"),
                                    layout, error))
        << error;
    return layout;
}

const Json& hudOverride(const Json& scene, const std::string& id, const std::string& type) {
    for (const Json& o : scene["objects"])
        if (o.value("id", "") == "HUD") return o["overrides"][id]["components"][type];
    throw std::runtime_error("no HUD");
}

class MinimapRoads : public ::testing::TestWithParam<const char*> {};

TEST_P(MinimapRoads, LieOnTheLayoutsRoadsAndFollowThemEnd_to_end) {
    const LevelLayout layout = layoutOf(GetParam());
    const Json scene = buildLevelScene(layout);
    const Json& map = hudOverride(scene, "MiniMap", "MiniMap");
    const Json& roads = map["roads"];
    const Json& ends = map["roadEnds"];
    ASSERT_EQ(ends.size(), 1 + layout.streets.size() + [&] {
        size_t n = 0;
        for (const auto& s : layout.sideStreets) n += s.side == 0 ? 2 : 1;
        return n;
    }());
    EXPECT_LT(roads.size(), 600u);
    // The road and each street: every point on its centre line, none far from the next, the
    // whole of it covered.
    for (size_t r = 0; r <= layout.streets.size(); ++r) {
        const RoadCurve curve(r == 0 ? layout.road : layout.streets[r - 1].road);
        const size_t begin = r == 0 ? 0 : ends[r - 1].get<size_t>(), end = ends[r].get<size_t>();
        double length = 0;
        for (size_t i = begin; i < end; ++i) {
            const LevelPoint p{roads[i][0].get<double>(), roads[i][1].get<double>()};
            EXPECT_LT(curve.distanceTo(p), 0.01) << GetParam() << " road " << r << " point " << i;
            if (i > begin) {
                const double step = std::hypot(p.x - roads[i - 1][0].get<double>(), p.z - roads[i - 1][1].get<double>());
                EXPECT_LE(step, 40.5) << GetParam() << " road " << r << " point " << i;
                length += step;
            }
        }
        EXPECT_NEAR(length, curve.length(), curve.length() * 0.01) << GetParam() << " road " << r;
        EXPECT_DOUBLE_EQ(map["roadWidths"][r].get<double>(), curve.width());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MinimapRoads, ::testing::Values("Level1", "Level6", "Level12"));

TEST(HudGoals, TheLevelsStopsTerminusAndFinishAndItsTime) {
    const LevelLayout layout = layoutOf("Level1");
    const Json scene = buildLevelScene(layout);
    const Json& progress = hudOverride(scene, "InstCluster", "RouteProgress");
    EXPECT_EQ(progress["stopCount"], 2);
    EXPECT_EQ(progress["terminus"], true);
    EXPECT_EQ(progress["finish"], false);
    EXPECT_EQ(progress["stops"], "#Stops");
    EXPECT_EQ(progress["route"], "#Route");
    EXPECT_EQ(hudOverride(scene, "Briefing", "Briefing")["timeLimit"], 4 * 60 + 30);
    // Level1's four corners, all a quarter turn left round its block.
    const Json& corners = hudOverride(scene, "InstCluster", "CornerWarning");
    ASSERT_EQ(corners["cornerTurn"].size(), 4u);
    for (const Json& turn : corners["cornerTurn"]) EXPECT_NEAR(std::fabs(turn.get<double>()), 90, 0.01);
}

}  // namespace
}  // namespace nextstop::testing
