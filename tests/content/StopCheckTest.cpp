// The layout reader refuses a stop its lane cannot lead a bus into, naming the stop and why,
// and takes one with room round it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "content/LevelLayout.h"

namespace nextstop::contenttest {
namespace {

using Json = nlohmann::json;

// 370 m north, a bend right (47 m of it, 370..417 m along), then 170 m east: 587 m in all.
constexpr const char* kRoad = R"({"layout": 1, "countdown": {"minutes": 3, "seconds": 1},
    "road": {"width": 14, "points": [[0, 0], [0, 400], [200, 400]]},
    "start": {"distance": 5}})";

struct StopCase {
    const char* name;
    const char* extra;    // keys merged into the layout
    const char* refusal;  // after "Road.layout.json: "; empty when taken
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopCheckTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopCheckTest, RefusesAStopTheLaneCannotLeadABusInto) {
    const StopCase& c = GetParam();
    Json doc = Json::parse(kRoad);
    doc.merge_patch(Json::parse(c.extra));
    LevelLayout layout;
    std::string error;
    const bool read = parseLevelLayout("Road.layout.json", doc, layout, error);
    if (std::string(c.refusal).empty()) {
        EXPECT_TRUE(read) << error;
    } else {
        EXPECT_FALSE(read);
        EXPECT_EQ(error, std::string("Road.layout.json: ") + c.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopCheckTest,
    ::testing::Values(
        StopCase{"KerbOnTheStraight", R"({"stops": [{"distance": 200}], "destination": {"distance": 530}})", ""},
        StopCase{"BayOnTheStraight", R"({"stops": [{"distance": 200, "kind": "bay"}]})", ""},
        StopCase{"TwoStopsWithRoomBetween", R"({"stops": [{"distance": 150}, {"distance": 210}]})", ""},
        StopCase{"InsideABend", R"({"stops": [{"distance": 390}]})",
                 "stops[0]: inside a bend; a stop needs straight road"},
        StopCase{"JustAfterABend", R"({"stops": [{"distance": 200}, {"distance": 429}]})",
                 "stops[1]: 12 m after a bend; a bus needs 54 m of straight road before a stop"},
        StopCase{"JustBeforeABend", R"({"stops": [{"distance": 360}]})",
                 "stops[0]: 10 m before a bend; a bus needs 21 m of straight road after a stop"},
        StopCase{"BayJustAfterABend", R"({"stops": [{"distance": 480, "kind": "bay"}]})",
                 "stops[0]: 63 m after a bend; a bus needs 69 m of straight road before a stop"},
        StopCase{"NearTheRoadsStart", R"({"stops": [{"distance": 30}]})",
                 "stops[0]: 30 m from the road's start; a bus needs 54 m of straight road before a stop"},
        StopCase{"TerminusAtTheRoadsEnd", R"({"destination": {"distance": 580}})",
                 "destination: 7 m from the road's end; a bus needs 21 m of straight road after a stop"},
        StopCase{"OnAClimb",
                 R"({"road": {"points": [[0, 0], {"at": [0, 400], "height": 12}, [200, 400]]},
                     "stops": [{"distance": 200}]})",
                 "stops[0]: on a 4% climb; a stop needs road within 3%"},
        StopCase{"OnABridge", R"({"stops": [{"distance": 200}], "bridges": [{"from": {"distance": 215}, "to": {"distance": 260}}]})",
                 "stops[0]: its guides reach onto bridges[0]; a stop needs ground beside the road for its shelter"},
        StopCase{"AcrossAJunction", R"({"stops": [{"distance": 200}], "sideStreets": [{"distance": 170, "side": "left"}]})",
                 "stops[0]: its guides cross the junction of sideStreets[0]"},
        StopCase{"OverlappingAnother", R"({"stops": [{"distance": 150}, {"distance": 200}]})",
                 "stops[1]: its guides overlap those of stops[0], 50 m away; stops need 60 m between them"},
        StopCase{"OverlappingTheTerminus", R"({"stops": [{"distance": 200}], "destination": {"distance": 230}})",
                 "destination: its guides overlap those of stops[0], 30 m away; stops need 60 m between them"},
        StopCase{"TooNarrow", R"({"road": {"width": 8}, "stops": [{"distance": 200}]})",
                 "stops[0]: the road is 8 m wide; a stop's channel needs a lane of 4.6 m, on a road of 9.2 m or more"},
        StopCase{"BayBesideARaisedRoad",
                 R"({"road": {"points": [{"at": [0, 0], "height": 2}, {"at": [0, 400], "height": 2}, [200, 400]]},
                     "stops": [{"distance": 200, "kind": "bay"}]})",
                 "stops[0]: a bay needs level ground beside the road, which is 2 m up here"},
        // Its passengers would walk off the embankment's top, never reaching the drop-off.
        StopCase{"TerminusOnARaisedRoad",
                 R"({"road": {"points": [{"at": [0, 0], "height": 3}, {"at": [0, 400], "height": 3}, [200, 400]]},
                     "destination": {"distance": 200}})",
                 "destination: a stop needs level ground beside the road, which is 3 m up here"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped first level's stops and terminus all have room.
TEST(StopCheckTest, TheFirstLevelsStopsAreTaken) {
    LevelLayout layout;
    std::string error;
    EXPECT_TRUE(readLevelLayoutFile(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes" / "Level1.layout.json",
                                    layout, error))
        << error;
}

}  // namespace
}  // namespace nextstop::contenttest
