#include "content/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LevelPart.h"
#include "content/RoadCurve.h"

namespace nextstop::contenttest {
namespace {

// An L of road, 10 m wide: north 210 m, then east 150 m; a pond and a drop off to its right. The
// first leg leaves the stop at 150 m the straight a bus needs past it before the bend.
LevelLayout smallLayout(const nlohmann::json& change = nlohmann::json::object()) {
    nlohmann::json doc = nlohmann::json::parse(R"({"layout": 1,
        "countdown": {"minutes": 2, "seconds": 30},
        "road": {"width": 10, "points": [[0, 0], [0, 210], [150, 210]]},
        "start": {"distance": 10},
        "stops": [{"distance": 150}, {"distance": 60}],
        "failZones": [{"center": [60, 80], "size": [40, 40]},
                      {"center": [100, 150], "size": [30, 30], "water": false}]})");
    // A merge patch joins objects key by key but replaces arrays whole. Patching only road.points
    // therefore keeps the width of 10, while a patch to stops must list each stop again.
    doc.merge_patch(change);
    LevelLayout layout;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a layout. After a failed parse the test reports the error and carries on.
    EXPECT_TRUE(parseLevelLayout("Small.layout.json", doc, layout, error)) << error;
    return layout;
}

// The colour under a point of the ground.
Rgba colourAt(const LevelMap& map, const MapImage& image, LevelPoint p) {
    const Pixel px = map.toPixel(p);
    // The casts drop the fraction, so a point at pixel 12.7 reads pixel 12, the one it falls in.
    return image.at(static_cast<int>(px.x), static_cast<int>(px.y));
}

// Within a soft edge's blending of the colour.
::testing::AssertionResult near(Rgba got, Rgba want) {
    auto off = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
    // The channel that is furthest off decides, so a difference of 16 in each of red, green and
    // blue still passes and 17 in one alone fails.
    if (std::max({off(got.r, want.r), off(got.g, want.g), off(got.b, want.b)}) <= 16)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b)
                                         << ")";
}

// The level point `right` metres to the right of the road's centre line at `distance` along it; a
// negative value lies to the left. On the northward leg, 60 m along and 2.5 to the right is about
// (2.5, 60).
LevelPoint beside(const RoadCurve& curve, double distance, double right) {
    const RoadPose pose = curve.poseAt(distance);
    return levelparts::ahead(pose.at, pose.heading, 0, right);
}

// Writes nothing; notes what was written where.
class NotedLettering : public MapLettering {
public:
    struct Note {
        std::string text;
        double x, top, pixels;
    };
    // Every character counts as half the text size wide, so "1" at 20 pixels is 10 wide and its
    // centre lies 5 right of its x.
    double width(std::string_view text, double pixels) const override { return text.size() * pixels * 0.5; }
    void draw(MapCanvas&, double x, double top, std::string_view text, double pixels, Rgba) const override {
        // The text is copied because a string_view does not own its characters, and the notes are
        // read after drawing has ended.
        notes.push_back({std::string(text), x, top, pixels});
    }
    // Mutable because draw is const in the interface yet has to add to the list.
    mutable std::vector<Note> notes;
};

TEST(LevelMapTest, TheRoadIsDrawnAtItsWidthWithKerbs) {
    const LevelLayout layout = smallLayout();
    const LevelMap map(layout, "Small");
    const MapImage image = map.draw();
    const RoadCurve curve(layout.road);
    // Clear of the start, the stops and the bend's inside; the second leg runs east.
    for (double d : {35.0, 100.0, 190.0, 215.0, 300.0}) {
        SCOPED_TRACE("at " + std::to_string(d) + " m");
        // The road is 10 m wide, so its surface reaches 5 m either side of the centre. The samples
        // go left, away from the pond, the drop and the stops' lane: 0 and -4 are on the road,
        // -5.35 on the kerb, -8 and -20 on grass.
        EXPECT_EQ(colourAt(map, image, beside(curve, d, 0)), LevelMap::kRoad);
        EXPECT_EQ(colourAt(map, image, beside(curve, d, -4)), LevelMap::kRoad);
        EXPECT_TRUE(near(colourAt(map, image, beside(curve, d, -5.35)), LevelMap::kKerb));
        EXPECT_EQ(colourAt(map, image, beside(curve, d, -8)), LevelMap::kGrass);
        EXPECT_EQ(colourAt(map, image, beside(curve, d, -20)), LevelMap::kGrass);
    }
}

TEST(LevelMapTest, StopsAreDrawnOnTheLaneNumberedInServingOrder) {
    const LevelLayout layout = smallLayout();
    const LevelMap map(layout, "Small");
    NotedLettering letters;
    const MapImage image = map.draw(&letters);
    const RoadCurve curve(layout.road);
    // The first served is the one further along.
    const LevelPoint first = beside(curve, 150, 2.5), second = beside(curve, 60, 2.5);
    EXPECT_EQ(colourAt(map, image, first), LevelMap::kStop);
    EXPECT_EQ(colourAt(map, image, second), LevelMap::kStop);
    EXPECT_EQ(colourAt(map, image, beside(curve, 130, 2.5)), LevelMap::kRoad);  // between them, no stop
    // Finds the note whose whole text is the number and returns the centre of its box, half its
    // width and half its height in from the corner. If there is none, it records a failure and
    // returns a default Pixel so the test can go on.
    auto numberedAt = [&](const std::string& number) {
        for (const auto& n : letters.notes)
            if (n.text == number) return Pixel{n.x + letters.width(n.text, n.pixels) / 2, n.top + n.pixels / 2};
        ADD_FAILURE() << "no " << number << " written";
        return Pixel{};
    };
    for (const auto& [number, place] : {std::pair{"1", first}, std::pair{"2", second}}) {
        const Pixel written = numberedAt(number), drawn = map.toPixel(place);
        EXPECT_LT(std::hypot(written.x - drawn.x, written.y - drawn.y), 2) << "stop " << number;
    }
}

TEST(LevelMapTest, TheFinishIsAChequeredBandAcrossTheRoad) {
    const LevelLayout layout = smallLayout(nlohmann::json::parse(R"({"finish": {"distance": 300}})"));
    const LevelMap map(layout, "Small");
    const MapImage image = map.draw();
    const RoadCurve curve(layout.road);
    int dark = 0, light = 0;
    // Steps across the road in 37 samples, staying half a metre inside each edge. Near-black and
    // near-white are counted separately and mid greys in neither, so plain road between those
    // limits cannot pass for chequers.
    for (double right = -4.5; right <= 4.5; right += 0.25) {
        const Rgba c = colourAt(map, image, beside(curve, 300, right));
        dark += c.r < 60 && c.g < 60 && c.b < 60;
        light += c.r > 230 && c.g > 230 && c.b > 230;
    }
    EXPECT_GT(dark, 3);
    EXPECT_GT(light, 3);
    EXPECT_EQ(colourAt(map, image, beside(curve, 290, 0)), LevelMap::kRoad) << "only at the finish";
}

TEST(LevelMapTest, WaterIsBlueAndADropIsNot) {
    const LevelLayout layout = smallLayout();
    const LevelMap map(layout, "Small");
    const MapImage image = map.draw();
    // The pond is 40 m square around (60, 80), so it spans 40 to 80 across and 60 to 100 up. The
    // last two points lie 2 m inside opposite corners, which checks its extent as well as its
    // middle.
    for (LevelPoint p : {LevelPoint{60, 80}, LevelPoint{42, 62}, LevelPoint{78, 98}})
        EXPECT_EQ(colourAt(map, image, p), LevelMap::kWater);
    EXPECT_EQ(colourAt(map, image, {60, 105}), LevelMap::kGrass);  // just past the pond's edge
    int drop = 0, water = 0;
    // The drop spans 85 to 115 across, so these 56 samples along its middle row start and end at
    // least 1 m inside it.
    for (double x = 86; x < 114; x += 0.5) {
        const Rgba c = colourAt(map, image, {x, 150});
        drop += c == LevelMap::kDrop;
        water += c == LevelMap::kWater;
    }
    EXPECT_GT(drop, 10);  // grey between its hatching
    EXPECT_EQ(water, 0);
}

TEST(LevelMapTest, TheTitleNamesTheLevelItsRouteAndItsCountdown) {
    const LevelLayout layout = smallLayout();
    NotedLettering letters;
    LevelMap(layout, "Small").draw(&letters);
    std::string all;
    // The bar closes each note, so a search for "Small|" matches only where a note ends with that
    // text.
    for (const auto& n : letters.notes) all += n.text + "|";
    EXPECT_NE(all.find("Small|"), std::string::npos) << all;
    // The route runs from the start, 10 m along, to the open road's end.
    const double route = RoadCurve(layout.road).length() - 10;
    EXPECT_NE(all.find("route " + std::to_string(std::lround(route)) + " m"), std::string::npos) << all;
    EXPECT_NE(all.find("2:30"), std::string::npos) << all;
    EXPECT_NE(all.find("stop, in serving order|"), std::string::npos) << all;
    EXPECT_EQ(all.find("terminus"), std::string::npos) << "the small layout has no destination";
}

TEST(LevelMapTest, TheSameLayoutGivesTheSamePicture) {
    const LevelLayout layout = smallLayout();
    const MapImage once = LevelMap(layout, "Small").draw(), again = LevelMap(layout, "Small").draw();
    EXPECT_EQ(once.rgba, again.rgba);
    // Only the first stop moves, from 150 m to 140 m. Without this check, a map that ignored its
    // layout would pass the comparison above.
    const LevelLayout moved = smallLayout(nlohmann::json::parse(R"({"stops": [{"distance": 140}, {"distance": 60}]})"));
    EXPECT_NE(LevelMap(moved, "Small").draw().rgba, once.rgba);
}

// A named patch for the layout's road; the name becomes the test's suffix.
struct SizeCase {
    const char* name;
    nlohmann::json road;
};

class LevelMapSize : public ::testing::TestWithParam<SizeCase> {};

// Some 2 pixels a metre, but never under 800 pixels a side nor over 2048.
TEST_P(LevelMapSize, StaysBetweenTheSmallestAndLargestPicture) {
    // The start and both stops stay as in the small layout, so a case's road has to run on past
    // 150 m. Emptying the fail zones leaves them out of the picture.
    const LevelLayout layout = smallLayout({{"road", GetParam().road}, {"failZones", nlohmann::json::array()}});
    const LevelMap map(layout, "Sized");
    const MapImage image = map.draw();
    EXPECT_EQ(image.width, map.width());
    EXPECT_EQ(image.height, map.height());
    EXPECT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4);
    // The lower limit is checked on the longer side only, since a straight road may give a narrow
    // picture.
    EXPECT_GE(std::max(image.width, image.height), 800);
    EXPECT_LE(image.width, 2048);
    EXPECT_LE(image.height, 2048);
}

// At 2 pixels a metre the 180 m road would cover only 360 pixels and has to be enlarged, while
// 5000 m and 6000 m would cover 10000 and 12000 and have to shrink, one in height and the other in
// width.
INSTANTIATE_TEST_SUITE_P(
    Roads, LevelMapSize,
    ::testing::Values(SizeCase{"short", {{"points", {{0, 0}, {0, 180}}}}},
                      SizeCase{"tall", {{"points", {{0, 0}, {0, 5000}}}}},
                      SizeCase{"wide", {{"points", {{0, 0}, {0, 210}, {6000, 210}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelMapTest, AnOrdinaryLevelIsTwoPixelsAMetre) {
    // 400 m at 2 pixels a metre is already 800 pixels and well under 2048, so neither limit should
    // alter the scale.
    EXPECT_DOUBLE_EQ(LevelMap(smallLayout({{"road", {{"points", {{0, 0}, {0, 400}, {300, 400}}}}}}), "L").pixelsPerMetre(),
                     2);
}

}  // namespace
}  // namespace nextstop::contenttest
