/*
 * Checks how a level layout is read from JSON: the defaults it fills in, the optional parts it
 * takes and the exact words with which it refuses bad input. Most tests merge a small change over
 * one good layout, parse the result and inspect the LevelLayout or the error text. Two tables
 * drive the refusals, one with a single mistake per row and one with pairs of documents just
 * inside and just beyond a limit. Expected places are worked out along the rounded curve of the
 * road, so they depend on the points and bend radii of the good layout. The last test goes through
 * real files instead, to cover broken JSON and a file that isn't there.
 */
#include "content/LevelLayout.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "content/RoadCurve.h"
#include "content/SceneFolder.h"

namespace nextstop::contenttest {
namespace {

using Json = nlohmann::json;

// The good layout's road along its curve: the two 30 m bends take 30 m off each straight either
// side of them and add a quarter circle each.
const double kLength = 280 - 4 * 30 + 2 * 30 * std::numbers::pi / 2;

// A good layout with `change` merged over it (a null value removes the key).
nlohmann::json layoutWith(const nlohmann::json& change) {
    // The merge goes into nested objects but replaces arrays whole. So {"road": {"closed": true}}
    // keeps the width and the points, while a change to "points" must list every point again. Many
    // expected messages rest on these values: with legs of 100, 80 and 100 m the curve comes to
    // about 254.25 m, which is where the "0..254 metres" of the error table comes from.
    nlohmann::json doc = nlohmann::json::parse(R"({"layout": 1,
        "countdown": {"minutes": 2, "seconds": 30},
        "road": {"width": 10, "points": [[0, 0], [0, 100], [-80, 100], [-80, 0]]},
        "start": {"at": 0.25}})");
    doc.merge_patch(change);
    return doc;
}

TEST(LevelLayoutTest, ReadsAGoodLayoutWithItsDefaults) {
    LevelLayout layout;
    std::string error;
    // An ASSERT stops the test here, since checking the fields of a layout that was not read would
    // only bury the error text under further failures.
    ASSERT_TRUE(parseLevelLayout("Loop.layout.json", layoutWith(nlohmann::json::object()), layout, error)) << error;
    EXPECT_EQ(layout.minutes, 2);
    EXPECT_EQ(layout.seconds, 30);
    EXPECT_DOUBLE_EQ(layout.road.width, 10);
    // The size is asserted before any point is indexed, because reading past the end of the vector
    // would be undefined behaviour rather than a failed check.
    ASSERT_EQ(layout.road.points.size(), 4u);
    EXPECT_DOUBLE_EQ(layout.road.points[2].x, -80);
    EXPECT_FALSE(layout.road.closed);
    EXPECT_DOUBLE_EQ(layout.road.radius, 30);
    EXPECT_EQ(layout.road.heights, std::vector<double>(4, 0));
    // A radius of 0 at a point stands for "none of its own", so the bend falls back to the road's
    // radius, 30 m here. The lists of heights and radii have one entry for each point, the two
    // ends included.
    EXPECT_EQ(layout.road.radii, std::vector<double>(4, 0)) << "each bend takes the road's radius";
    EXPECT_TRUE(layout.start.onRoad);
    // A quarter of the curve is about 63.56 m. Measured over the corners it would be 280 / 4 = 70
    // m, so the two ways of measuring can't be confused here.
    EXPECT_NEAR(layout.start.distance, kLength / 4, 1e-9) << "places are along the curve, not the corners";
    EXPECT_EQ(layout.time, TimeOfDay::Day);
    EXPECT_EQ(layout.scenery.theme, RoadsideTheme::Town);
    EXPECT_TRUE(layout.scenery.stretches.empty());
    EXPECT_TRUE(layout.streets.empty() && layout.bridges.empty() && layout.sideStreets.empty());
    // With no "scenery" object at all, houses and trees are both off. Once the object is there, a
    // flag it leaves out counts as on, which the next test checks by giving only "trees" and a
    // seed.
    EXPECT_FALSE(layout.scenery.houses);
    EXPECT_FALSE(layout.scenery.trees);
    EXPECT_TRUE(layout.checkpoints.empty());
    EXPECT_TRUE(layout.failZones.empty());
    EXPECT_TRUE(layout.music);
    EXPECT_TRUE(layout.walkers.empty() && layout.gates.empty() && layout.traffic.empty() && layout.stones.empty());
}

TEST(LevelLayoutTest, ReadsEveryOptionalPart) {
    LevelLayout layout;
    std::string error;
    // The null takes away the good layout's "at", so that the start is given by point and heading
    // alone. Closing the road adds a fourth leg of 80 m from the last point back to the first, and
    // turns both ends into bends.
    ASSERT_TRUE(parseLevelLayout("Loop.layout.json", layoutWith(nlohmann::json::parse(R"({
        "road": {"closed": true},
        "start": {"at": null, "point": [3, 4], "heading": 90},
        "scenery": {"trees": false, "seed": 9},
        "checkpoints": [{"at": 0.5}, {"distance": 12}],
        "failZones": [{"center": [-40, 40], "size": [20, 30], "water": false}],
        "walkers": [{"at": 0.25}], "gate": [{"distance": 30}, {"distance": 40}],
        "traffic": [{"distance": 50}], "stones": [{"at": 1}],
        "music": false})")), layout, error)) << error;
    EXPECT_TRUE(layout.road.closed);
    // The curve is built from the road as parsed, so the fractions below are checked against the
    // same length the layout describes. In numbers: 360 m of legs, less 240 m for the bends, plus
    // about 188.5 m of arcs, makes about 308.5 m.
    const double length = RoadCurve(layout.road).length();
    EXPECT_NEAR(length, 360 - 4 * 60 + 4 * 15 * std::numbers::pi, 1e-9) << "four quarter circles of 30 m";
    EXPECT_FALSE(layout.start.onRoad);
    EXPECT_DOUBLE_EQ(layout.start.point.z, 4);
    EXPECT_DOUBLE_EQ(layout.start.heading, 90);
    EXPECT_TRUE(layout.scenery.houses);
    EXPECT_FALSE(layout.scenery.trees);
    EXPECT_EQ(layout.scenery.seed, 9u);
    ASSERT_EQ(layout.checkpoints.size(), 2u);
    // Both ways of giving a place end up as metres along the curve: "at" is multiplied by the
    // length, here to about 154.2 m, and "distance" is kept as it is.
    EXPECT_NEAR(layout.checkpoints[0], length / 2, 1e-9);
    EXPECT_DOUBLE_EQ(layout.checkpoints[1], 12);
    ASSERT_EQ(layout.failZones.size(), 1u);
    // The second number of "size" is the depth, along z. The two sizes differ so that swapping
    // them would show.
    EXPECT_DOUBLE_EQ(layout.failZones[0].depth, 30);
    EXPECT_FALSE(layout.failZones[0].water);
    EXPECT_FALSE(layout.music);
    ASSERT_EQ(layout.walkers.size(), 1u);
    EXPECT_NEAR(layout.walkers[0], length / 4, 1e-9);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(layout.gates, (std::vector<double>{30, 40}));
    EXPECT_EQ(layout.traffic, std::vector<double>{50});
    // This compares doubles exactly, without a tolerance. It holds because a fraction of 1 leaves
    // the length unchanged, so the parser must get the very same length as the curve built above.
    EXPECT_EQ(layout.stones, std::vector<double>{length});
}

// The last leg runs long so that both stops find level straight road past the bridge's end.
TEST(LevelLayoutTest, ReadsTheKeysOfCurvedRoadsStreetsAndTheirLook) {
    LevelLayout layout;
    std::string error;
    // Points may be written as a bare [x, z] or as an object with "at", and the two forms may be
    // mixed in one road. The height of 3 m keeps the slopes at 3% over the first leg and 3.75%
    // over the second, below the 8% that is refused.
    ASSERT_TRUE(parseLevelLayout("Loop.layout.json", layoutWith(Json::parse(R"({
        "time": "dusk",
        "road": {"radius": 20, "points": [[0, 0], {"at": [0, 100], "height": 3, "radius": 15}, [-80, 100],
                                          {"at": [-80, -300]}]},
        "streets": [{"width": 8, "points": [[40, 0], [40, 200]]}],
        "bridges": [{"from": {"distance": 40}, "to": {"at": 0.5}}],
        "sideStreets": [{"at": 0.9, "side": "both", "length": 30, "width": 7}, {"distance": 10}],
        "scenery": {"theme": "harbour", "stretches": [{"at": 0.5, "theme": "countryside"}]},
        "stops": [{"at": 0.6, "kind": "bay"}, {"at": 0.8}]})")), layout, error)) << error;
    EXPECT_EQ(layout.time, TimeOfDay::Dusk);
    EXPECT_DOUBLE_EQ(layout.road.radius, 20);
    EXPECT_DOUBLE_EQ(layout.road.points[1].z, 100);
    EXPECT_EQ(layout.road.heights, (std::vector<double>{0, 3, 0, 0}));
    // Only the point that names a radius gets an entry above 0. The curve built below shows the
    // effect: 15 m at that bend and the road's 20 m at the other.
    EXPECT_EQ(layout.road.radii, (std::vector<double>{0, 15, 0, 0}));
    EXPECT_DOUBLE_EQ(layout.road.points[3].x, -80);
    const RoadCurve curve(layout.road);
    // An open road bends only at its inner points, so four points give two bends.
    ASSERT_EQ(curve.bends().size(), 2u);
    EXPECT_DOUBLE_EQ(curve.bends()[0].radius, 15);
    EXPECT_DOUBLE_EQ(curve.bends()[1].radius, 20);
    ASSERT_EQ(layout.streets.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.streets[0].road.width, 8);
    ASSERT_EQ(layout.bridges.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.bridges[0].from, 40);
    EXPECT_NEAR(layout.bridges[0].to, curve.length() / 2, 1e-9);
    ASSERT_EQ(layout.sideStreets.size(), 2u);
    // The side is kept as a number: 0 for both sides and 1 for the right, which is also the
    // default.
    EXPECT_EQ(layout.sideStreets[0].side, 0);
    EXPECT_DOUBLE_EQ(layout.sideStreets[0].length, 30);
    EXPECT_DOUBLE_EQ(layout.sideStreets[0].width, 7);
    EXPECT_EQ(layout.sideStreets[1].side, 1) << "on the right unless told";
    EXPECT_DOUBLE_EQ(layout.sideStreets[1].length, 40);
    EXPECT_EQ(layout.scenery.theme, RoadsideTheme::Harbour);
    ASSERT_EQ(layout.scenery.stretches.size(), 1u);
    // A stretch's theme takes over from where the stretch starts, and the base theme holds before
    // that. Looking 1 m to either side avoids depending on how the halfway point itself is
    // rounded.
    EXPECT_EQ(layout.scenery.themeAt(curve.length() / 2 - 1), RoadsideTheme::Harbour);
    EXPECT_EQ(layout.scenery.themeAt(curve.length() / 2 + 1), RoadsideTheme::Countryside);
    EXPECT_EQ(layout.stopKinds, (std::vector<StopKind>{StopKind::Bay, StopKind::Kerb}));
}

TEST(LevelLayoutTest, AFinishLiesBeyondTheTerminusOfAnOpenRoadAndAnywhereOnALoop) {
    LevelLayout open, loop;
    std::string error;
    // On an open road the finish must lie further along than the destination, here 320 m against
    // 250 m. The error table has the opposite case, with the finish at 200 m.
    ASSERT_TRUE(parseLevelLayout("Open.layout.json", layoutWith(Json::parse(R"({
        "road": {"points": [[0, 0], [0, 400]]}, "destination": {"distance": 250}, "finish": {"distance": 320}})")),
                                 open, error)) << error;
    EXPECT_TRUE(open.hasFinish);
    EXPECT_DOUBLE_EQ(open.finish, 320);
    EXPECT_FALSE(open.finishAnytime) << "shut until the passengers are off";
    // This loop is about 1148.5 m long, so its finish falls at about 114.8 m, before the
    // destination at 200 m. An open road would be refused for that, but a bus on a loop comes
    // round to the finish again.
    ASSERT_TRUE(parseLevelLayout("Loop.layout.json", layoutWith(Json::parse(R"({
        "road": {"closed": true, "points": [[0, 0], [0, 400], [-200, 400], [-200, 0]]},
        "destination": {"distance": 200}, "finish": {"at": 0.1, "anytime": true}})")),
                                 loop, error)) << error;
    EXPECT_NEAR(loop.finish, RoadCurve(loop.road).length() / 10, 1e-9);
    EXPECT_TRUE(loop.finishAnytime);
    EXPECT_FALSE(LevelLayout{}.hasFinish);
}

// One mistake and the message it must give. The message leaves out the file name, which the test
// puts in front.
struct BadLayout {
    const char* title;
    const char* change;  // merged over the good layout
    std::string message;
};

// GoogleTest finds this overload through the parameter's type, so it must stay in the same
// namespace as BadLayout. The title is then what a failure shows; the test's own name ends only in
// the row's index, so a row put in the middle renumbers those after it.
void PrintTo(const BadLayout& c, std::ostream* os) { *os << c.title; }

class LevelLayoutErrorTest : public ::testing::TestWithParam<BadLayout> {};

TEST_P(LevelLayoutErrorTest, NamesTheFileAndTheEntry) {
    const BadLayout& c = GetParam();
    LevelLayout layout;
    // The good layout has 2 minutes, so 77 can come only from here. If it is still there after the
    // failure, the parser did not write its half-read result into the caller's layout.
    layout.minutes = 77;
    std::string error;
    // The change is parsed only when the case runs, so a typing mistake in a row's JSON makes that
    // case fail by an exception and leaves the others alone.
    EXPECT_FALSE(parseLevelLayout("Level1.layout.json", layoutWith(nlohmann::json::parse(c.change)), layout, error));
    EXPECT_EQ(error, "Level1.layout.json: " + c.message);
    EXPECT_EQ(layout.minutes, 77) << "a failed read keeps what the caller had";
}

// Messages are matched whole, lists of known keys included, so a new key or a reworded message
// means changing rows here. Some numbers follow from geometry. A right-angled bend takes its
// radius off both legs: the 80 m leg less the next bend's 30 m leaves the 50 m that "would" fit,
// and an 8 m leg shared by two bends leaves 4 m each. "start both" gives only a distance, because
// the good layout already has "at".
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLayoutErrorTest,
    ::testing::Values(
        BadLayout{"unknown top key", R"({"musik": true})",
                  R"(unknown key "musik" (layout, countdown, time, road, streets, start, scenery, checkpoints, failZones, music, stops, destination, finish, bridges, sideStreets, arrows, horn, rewind, walkers, gate, traffic, stones, fps))"},
        BadLayout{"walkers off the road", R"({"walkers": [{"at": 0.5}, {"at": 2}]})",
                  "walkers[1].at: expected a fraction 0..1 of the road, got 2"},
        BadLayout{"a gate with a stray key", R"({"gate": [{"distance": 5, "side": "left"}]})",
                  R"(gate[0]: unknown key "side" (at, distance))"},
        BadLayout{"traffic not a list", R"({"traffic": {"at": 0.5}})", R"(traffic: expected a list, got {"at":0.5})"},
        BadLayout{"stones nowhere", R"({"stones": [{}]})", R"(stones[0]: missing "at" or "distance")"},
        BadLayout{"a stop off the road", R"({"stops": [{"at": 0.5}, {"distance": -1}]})",
                  "stops[1].distance: expected 0..254 metres along the road, got -1"},
        BadLayout{"arrows neither a flag nor places", R"({"arrows": 3})",
                  "arrows: expected true, false or a list of places, got 3"},
        BadLayout{"a destination with a stray key", R"({"destination": {"at": 1, "lane": 2}})",
                  R"(destination: unknown key "lane" (at, distance))"},
        BadLayout{"a finish with a stray key", R"({"finish": {"at": 1, "lane": 2}})",
                  R"(finish: unknown key "lane" (at, distance, anytime))"},
        BadLayout{"a finish before the terminus",
                  R"({"road": {"points": [[0, 0], [0, 400]]}, "destination": {"distance": 250}, "finish": {"distance": 200}})",
                  "finish: 200 m along the road, not beyond the terminus at 250 m: a bus would finish before its "
                  "passengers are off"},
        BadLayout{"unknown road key", R"({"road": {"widht": 3}})", R"(road: unknown key "widht" (width, points, closed, radius))"},
        BadLayout{"version", R"({"layout": 2})", "layout: expected 1 (the only version there is), got 2"},
        BadLayout{"missing road", R"({"road": null})", R"(missing "road")"},
        BadLayout{"missing width", R"({"road": {"width": null}})", R"(road: missing "width")"},
        BadLayout{"zero width", R"({"road": {"width": 0}})", "road.width: expected more than 0, got 0"},
        BadLayout{"negative width", R"({"road": {"width": -4}})", "road.width: expected more than 0, got -4"},
        BadLayout{"point shape", R"({"road": {"points": [[0, 0], [0, 100], [1, 2, 3], [4, 5]]}})",
                  "road.points[2]: expected [x, z], got [1,2,3]"},
        BadLayout{"point text", R"({"road": {"points": [[0, 0], "north"]}})",
                  R"(road.points[1]: expected [x, z] or {"at": [x, z], ...}, got "north")"},
        BadLayout{"one point", R"({"road": {"points": [[0, 0]]}})", "road.points: a road needs at least 2 points, got 1"},
        BadLayout{"closed with two", R"({"road": {"closed": true, "points": [[0, 0], [0, 100]]}})",
                  "road.points: a closed road needs at least 3 points, got 2"},
        BadLayout{"repeated point", R"({"road": {"points": [[0, 0], [0, 100], [0, 100], [5, 5]]}})",
                  "road.points[2]: same place as the point before it"},
        BadLayout{"sharp turn", R"({"road": {"points": [[0, 0], [0, 100], [10, 0], [10, 10]]}})",
                  "road.points[1]: the road turns by 174°, more than 170°"},
        BadLayout{"bends without room", R"({"road": {"points": [[0, 0], [0, 100], [-8, 100], [-8, 200]]}})",
                  "road.points[1]: the bend has room for a radius of 4 m; a bus turning from its lane needs 15 m: "
                  "move the points apart or turn less here"},
        BadLayout{"a radius that does not fit", R"({"road": {"points": [[0, 0], {"at": [0, 100], "radius": 53}, [-80, 100], [-80, 0]]}})",
                  "road.points[1]: a radius of 53 m does not fit between its neighbours (50 m would)"},
        BadLayout{"road radius", R"({"road": {"radius": 0}})", "road.radius: expected more than 0, got 0"},
        BadLayout{"point radius", R"({"road": {"points": [[0, 0], {"at": [0, 100], "radius": -5}]}})",
                  "road.points[1].radius: expected more than 0, got -5"},
        BadLayout{"point key", R"({"road": {"points": [[0, 0], {"at": [0, 100], "heigth": 2}]}})",
                  R"(road.points[1]: unknown key "heigth" (at, height, radius))"},
        BadLayout{"too steep", R"({"road": {"points": [[0, 0], {"at": [0, 100], "height": 9}]}})",
                  "road.points[1]: the road climbs 9% from road.points[0], more than the 8% a bus can climb"},
        BadLayout{"below the ground", R"({"road": {"points": [[0, 0], {"at": [0, 100], "height": -1}]}})",
                  "road.points[1]: height -1.0 is outside 0..60 m"},
        BadLayout{"time", R"({"time": "noon"})", R"(time: expected one of "day", "dusk", "night", got "noon")"},
        BadLayout{"theme", R"({"scenery": {"theme": "desert"}})",
                  R"(scenery.theme: expected one of "town", "downtown", "suburb", "countryside", "industrial", "harbour", got "desert")"},
        BadLayout{"stretches out of order",
                  R"({"scenery": {"stretches": [{"at": 0.5, "theme": "town"}, {"at": 0.2, "theme": "suburb"}]}})",
                  "scenery.stretches[1]: starts before or where the stretch before it starts"},
        BadLayout{"stop kind", R"({"stops": [{"at": 0.5, "kind": "lay-by"}]})",
                  R"(stops[0].kind: expected one of "kerb", "bay", got "lay-by")"},
        BadLayout{"bridge backwards", R"({"bridges": [{"from": {"at": 0.5}, "to": {"at": 0.25}}]})",
                  R"(bridges[0].to: expected a place further along than "from")"},
        BadLayout{"bridge without an end", R"({"bridges": [{"from": {"at": 0.5}}]})", R"(bridges[0]: missing "to")"},
        BadLayout{"side street too short", R"({"sideStreets": [{"at": 0.5, "length": 5}]})",
                  "sideStreets[0].length: expected 10..200 metres, got 5"},
        BadLayout{"side street too long", R"({"sideStreets": [{"at": 0.5, "length": 201}]})",
                  "sideStreets[0].length: expected 10..200 metres, got 201"},
        BadLayout{"side street side", R"({"sideStreets": [{"at": 0.5, "side": "up"}]})",
                  R"(sideStreets[0].side: expected one of "right", "left", "both", got "up")"},
        BadLayout{"a street's own error", R"({"streets": [{"width": 8, "points": [[0, 0]]}]})",
                  "streets[0].points: a road needs at least 2 points, got 1"},
        BadLayout{"seconds zero", R"({"countdown": {"seconds": 0}})", "countdown.seconds: expected a whole number 1..60, got 0"},
        BadLayout{"seconds 61", R"({"countdown": {"seconds": 61}})", "countdown.seconds: expected a whole number 1..60, got 61"},
        BadLayout{"seconds fraction", R"({"countdown": {"seconds": 1.5}})",
                  "countdown.seconds: expected a whole number 1..60, got 1.5"},
        BadLayout{"minutes missing", R"({"countdown": {"minutes": null}})", R"(countdown: missing "minutes")"},
        BadLayout{"start beyond", R"({"start": {"at": 1.5}})", "start.at: expected a fraction 0..1 of the road, got 1.5"},
        BadLayout{"start both", R"({"start": {"distance": 3}})", R"(start: give "at" or "distance", not both)"},
        BadLayout{"start far", R"({"start": {"at": null, "distance": 255}})",
                  "start.distance: expected 0..254 metres along the road, got 255"},
        BadLayout{"start nowhere", R"({"start": {"at": null}})", R"(start: missing "at" or "distance")"},
        BadLayout{"start point without heading", R"({"start": {"at": null, "point": [1, 2]}})",
                  R"(start: missing "heading")"},
        BadLayout{"checkpoint key", R"({"checkpoints": [{"at": 0.1}, {"where": 3}]})",
                  R"(checkpoints[1]: unknown key "where" (at, distance))"},
        BadLayout{"fail zone size", R"({"failZones": [{"center": [0, 0], "size": [10, 0]}]})",
                  "failZones[0].size: expected sizes above 0, got [10,0]"},
        BadLayout{"scenery flag", R"({"scenery": {"houses": "yes"}})", R"(scenery.houses: expected true or false, got "yes")"}));

// Each limit of a layout's size: just inside it reads, just beyond it is refused, naming it.
struct LimitCase {
    const char* title;
    // These are ready-made documents rather than text, since the large ones are built by the
    // helpers below. The two should differ only in the value under test, so that the refusal can
    // be put down to the limit.
    Json inside, beyond;  // merged over the good layout
    std::string message;
};

// Printing just the title also keeps a failure readable when the case holds thousands of points.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.title; }

// A straight road of `n` points 5 m apart, northwards from the origin.
Json straightRoad(size_t n) {
    // The spacing keeps the other limits out of the way. Of 4001 points the last lies at 5 * 4000
    // = 20000 m, exactly on the edge of the world and still allowed, so only the number of points
    // is wrong.
    Json points = Json::array();
    for (size_t i = 0; i < n; ++i) points.push_back(Json::array({0, 5.0 * i}));
    // A braced list becomes a JSON object when each of its elements is a pair starting with a
    // string. Lists of numbers are wrapped in Json::array to make the array plain.
    return {{"road", {{"points", points}}}};
}

// `first` checkpoints and `second` walkers.
Json places(size_t first, size_t second) {
    Json layout = {{"checkpoints", Json::array()}, {"walkers", Json::array()}};
    // The first `first` rounds fill the checkpoints and the rest the walkers. With 1000 and 1001
    // neither list is over 2000 by itself, which shows that the limit is on the sum and that the
    // error names the list that goes past it. All the places are the same spot, so repeated places
    // have to be accepted.
    for (size_t i = 0; i < first + second; ++i) layout[i < first ? "checkpoints" : "walkers"].push_back({{"at", 0.5}});
    return layout;
}

Json failZones(size_t n) {
    Json zones = Json::array();
    // The zones all lie on top of each other, so the count is the only thing that changes between
    // the two documents.
    for (size_t i = 0; i < n; ++i) zones.push_back({{"center", Json::array({-40, 50})}, {"size", Json::array({4, 4})}});
    return {{"failZones", zones}};
}

Json road(std::initializer_list<std::pair<double, double>> points) {
    Json list = Json::array();
    // The coordinates are stored as doubles, and the JSON library prints a whole double with ".0".
    // That is why the expected messages for road points read [20000.5,0.0].
    for (const auto& [x, z] : points) list.push_back(Json::array({x, z}));
    return {{"road", {{"points", list}}}};
}

// Out 400 m northwards and back by a hairpin turning `turn` degrees to the right.
Json hairpin(double turn) {
    // Heading north is (0, 1), and turning right by `turn` gives the direction (sin, cos). For 170
    // degrees the last point is at about (69.5, 6.1). The legs have to be this long: a 30 m radius
    // at such a turn takes 30 * tan(85°), about 343 m, off each of them.
    const double back = turn * std::numbers::pi / 180;
    return {{"road", {{"points", Json::array({Json::array({0, 0}), Json::array({0, 400}),
                                              Json::array({400 * std::sin(back), 400 + 400 * std::cos(back)})})}}}};
}

// Straight northwards from the ground to `height` over `run` metres.
Json climb(double run, double height) {
    // The grade is the height over the run, so 8 m over 100 m is exactly the 8% allowed and 8.1 m
    // is just too steep.
    return {{"road", {{"points", Json::array({Json::array({0, 0}), {{"at", Json::array({0, run})}, {"height", height}}})}}}};
}

// The null removes the good layout's "at" to make way for the point. The z of 3 is a whole number
// in the JSON, so the message prints it as 3 and not 3.0.
Json startAt(double x) { return {{"start", {{"at", nullptr}, {"heading", 0}, {"point", Json::array({x, 3})}}}}; }

class LevelLayoutLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LevelLayoutLimitTest, ReadsUpToTheLimitAndRefusesBeyondItNamingIt) {
    const LimitCase& c = GetParam();
    LevelLayout layout;
    std::string error;
    // The inner document must be read first. Without that, the refusal below could come from some
    // other fault shared by both documents.
    EXPECT_TRUE(parseLevelLayout("Huge.layout.json", layoutWith(c.inside), layout, error)) << error;
    EXPECT_FALSE(parseLevelLayout("Huge.layout.json", layoutWith(c.beyond), layout, error));
    EXPECT_EQ(error, "Huge.layout.json: " + c.message);
}

// Shared by the messages about a single point. The one about a fail zone is written out in full,
// because it says that the zone "reaches" outside.
const std::string kOutsideTheWorld = " is outside the world, which ends 20000 m from the origin along x and z";

// The road's length limit counts the legs from corner to corner, without the shortening of the
// bend: 25000 + 25000.5 gives the 50000.5 m in the message. A fail zone reaches half its size from
// the centre, so 19990 + 20 / 2 just touches the edge at 20000 m. The height case also fixes the
// order of checks: 60.5 m over 750 m is about 8.07%, too steep as well, yet the height has to be
// reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLayoutLimitTest,
    ::testing::Values(
        LimitCase{"road points", straightRoad(4000), straightRoad(4001),
                  "road.points: 4001 points, more than the 4000 a road may have"},
        LimitCase{"road length", road({{-20000, -20000}, {-20000, 5000}, {5000, 5000}}),
                  road({{-20000, -20000}, {-20000, 5000}, {5000.5, 5000}}),
                  "road.points: the road is 50000.5 m long, longer than the 50000 m a road may be"},
        LimitCase{"road point east", road({{0, 0}, {20000, 0}}), road({{0, 0}, {20000.5, 0}}),
                  "road.points[1]: [20000.5,0.0]" + kOutsideTheWorld},
        LimitCase{"road point south", road({{0, -20000}, {0, 0}}), road({{0, -20000.5}, {0, 0}}),
                  "road.points[0]: [0.0,-20000.5]" + kOutsideTheWorld},
        LimitCase{"start point", startAt(-20000), startAt(-20000.5), "start.point: [-20000.5,3]" + kOutsideTheWorld},
        LimitCase{"fail zone's reach", Json::parse(R"({"failZones": [{"center": [19990, 0], "size": [20, 4]}]})"),
                  Json::parse(R"({"failZones": [{"center": [19990, 0], "size": [20.5, 4]}]})"),
                  "failZones[0]: reaches outside the world, which ends 20000 m from the origin along x and z"},
        LimitCase{"road width", Json::parse(R"({"road": {"width": 50}})"),
                  Json::parse(R"({"road": {"width": 50.5}})"), "road.width: 50.5 m, wider than the 50 m a road may be"},
        LimitCase{"places", places(1000, 1000), places(1000, 1001),
                  "walkers: brings the layout's places to 2001, more than the 2000 a layout may have (checkpoints, "
                  "stops, arrows, horn, rewind, walkers, gate, traffic and stones together)"},
        LimitCase{"fail zones", failZones(200), failZones(201),
                  "failZones: 201 zones, more than the 200 a layout may have"},
        LimitCase{"a hairpin's turn", hairpin(170), hairpin(171), "road.points[1]: the road turns by 171°, more than 170°"},
        LimitCase{"grade", climb(100, 8), climb(100, 8.1),
                  "road.points[1]: the road climbs 8.1% from road.points[0], more than the 8% a bus can climb"},
        LimitCase{"height", climb(750, 60), climb(750, 60.5), "road.points[1]: height 60.5 is outside 0..60 m"}));

TEST(LevelLayoutTest, AFileWithBrokenJsonIsNamedWithTheSyntaxError) {
    SceneFolder folder;
    LevelLayout layout;
    std::string error;
    // The value after "road" is missing on the second line of the text, so the error has to count
    // lines and not just characters.
    EXPECT_FALSE(readLevelLayoutFile(folder.write("Level2.layout.json", "{\"layout\": 1,\n \"road\": }"), layout, error));
    // Finding the text at position 0 means the message starts with it. The column and the JSON
    // library's own wording after it are left open, and the message must begin with the bare file
    // name, not the folder.
    EXPECT_EQ(error.rfind("Level2.layout.json: line 2, column", 0), 0u) << error;
    // A file that can't be found must also give false and a message starting with its name,
    // whatever reason follows.
    EXPECT_FALSE(readLevelLayoutFile(folder.path() / "Nowhere.layout.json", layout, error));
    EXPECT_EQ(error.rfind("Nowhere.layout.json: ", 0), 0u) << error;
}

}  // namespace
}  // namespace nextstop::contenttest
