#pragma once
// A level described in a few lines instead of hundreds of placed objects; LevelBuilder expands
// it into a scene. The file is DIR/NAME.layout.json; the README's "Designing a level" walks
// through it with an example. In short:
//
//   {"layout": 1,
//    "countdown": {"minutes": 4, "seconds": 60},          seconds 1..60, as TimeHandler counts
//    "time": "day",                                       or "dusk", "night"
//    "road": {"width": 14, "closed": true, "radius": 30,
//             "points": [[x, z], {"at": [x, z], "height": 4, "radius": 20}, ...]},
//    "streets": [{"width": 10, "points": [...]}],          more roads, not the route
//    "start": {"distance": 70},
//    "scenery": {"seed": 7, "theme": "town", "stretches": [{"distance": 600, "theme": "suburb"}]},
//    "bridges": [{"from": {"distance": 400}, "to": {"distance": 520}}],
//    "sideStreets": [{"distance": 300, "side": "left", "length": 40, "width": 9}],
//    "checkpoints": [{"at": 0.1}],
//    "failZones": [{"center": [x, z], "size": [w, d], "water": true}],
//    "music": true,
//    "stops": [{"at": 0.25}, {"distance": 900, "kind": "bay"}],   served in this order
//    "destination": {"distance": 1250},                     the passengers get off here
//    "finish": {"distance": 1330, "anytime": false},        a gate to drive through after them
//    "arrows": true,                                        or a list of places
//    "horn": [{"distance": 500}], "rewind": [{"at": 0.5}],
//    "walkers": [{"at": 0.3}], "gate": [{"distance": 200}],   roadside life, each a list of
//    "traffic": [{"at": 0.7}], "stones": [{"distance": 560}],  places like "horn"
//    "fps": true}
//
// The road is its centre line through the points (and back to the first when closed): the
// straights between them are joined by circular bends tangent to both, each point's bend
// rounded with its own "radius" or the road's (default 30 m, shrunk to fit where points stand
// close), turning by at most 170°, never tighter than a bus turns from its lane. A point's
// "height" (default 0) raises the road there; between points the height changes smoothly, by
// at most 8% per metre. A raised road stands on an embankment, or on piers along a "bridges"
// stretch, with railings wherever it is a metre or more above the ground.
// A place on the road is {"at": fraction of its length} or {"distance": metres along it}:
// measured along the curve, from the first point on an open road and from the middle of the
// first point's bend on a closed one. The start may instead be {"point": [x, z], "heading":
// degrees} (0 is +z, 90 is +x). "layout", "countdown", "road" and "start" are required; without
// "scenery" the roadside stays bare; "theme" is one of "town", "downtown", "suburb",
// "countryside", "industrial", "harbour", each stretch running from its place to the next.
// "checkpoints" and "failZones" default to none, "music" to true, "closed" to false, "water"
// (a pond drawn over the zone) to true. "stops", "horn" and "rewind" default to none; a stop's
// "kind" is "kerb" (default) or "bay"; without "destination" nobody gets off; "finish" (default
// none) is a gate across the road that completes the level when the bus drives through it, on
// an open road beyond the destination; it opens once the passengers are off there, or with
// "anytime": true (a free drive's) from the start; "arrows" true
// puts one 40 m before every bend a driver must slow for (15° or more), showing its turn, a
// list puts them where it says (each showing the next bend's turn, or straight on); "fps"
// (default false) places a frame-rate readout in the HUD, hidden. "walkers" (a figure crossing
// the road back and forth), "gate" (a side entrance on the right, gated), "traffic" (two parked
// cars coming and going on the right) and "stones" (a rockfall on the right, set off by the bus
// driving in 25 m before it) default to none. A side street ("side": "right", "left" or
// "both"; length 10..200 m from the kerb, default 40; width default 9) branches off at its
// place and ends at a wall. Unknown keys are errors, so a misspelt key never goes unnoticed.
//
// A layout is refused beyond the limits below, with the limit named.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/TimeOfDay.h"

namespace nextstop {

// How big a layout may be. A designed level is a few kilometres of road with tens of places;
// these leave a wide margin above that while the largest layout still builds in well under a
// second, and they keep a mistyped or generated file from hanging the load.
// The runtime's positions are single floats: 20 km out they still resolve to 2 mm.
inline constexpr double kMaxWorldExtent = 20000;  // metres from the origin along x and z, either way
inline constexpr double kMaxRoadLength = 50000;   // metres, some 37 times the first level's road
inline constexpr size_t kMaxRoadPoints = 4000;    // a corner every 12.5 m of the longest road
inline constexpr double kMaxRoadWidth = 50;       // metres, more than any road a bus drives
// Checkpoints, stops, listed arrows, horn and rewind zones and roadside events, together:
// each becomes a few objects of the scene.
inline constexpr size_t kMaxPlaces = 2000;
inline constexpr size_t kMaxFailZones = 200;  // every house and tree is checked against each

// Bends: a layout's corner is rounded with its own radius or the road's, and a default radius
// shrinks to fit between close corners; no bend is tighter than a bus can take from its lane.
inline constexpr double kDefaultBendRadius = 30;  // taken at some 30 km/h without a lurch
inline constexpr double kLaneBendRadius = 12;     // the tightest lane the longest bus turns in
inline constexpr double kMaxTurn = 170;           // degrees at one point: a hairpin, not a reversal
inline constexpr double kMaxGrade = 0.08;         // rise per metre between two points: every bus climbs it
inline constexpr double kMaxHeight = 60;          // metres above the ground

struct LevelPoint {
    double x = 0, z = 0;
};

// A point on the road's centre line and the direction the road runs there.
struct RoadPose {
    LevelPoint at;
    double heading = 0;  // degrees, 0 along +z, 90 along +x
    double height = 0;   // of the road's surface above the ground
};

struct LevelRoad {
    double width = 0;
    std::vector<LevelPoint> points;
    std::vector<double> heights;  // one per point, metres above the ground
    std::vector<double> radii;    // one per point; 0 takes `radius`
    double radius = kDefaultBendRadius;
    bool closed = false;

    size_t segmentCount() const { return closed ? points.size() : points.size() - 1; }
    LevelPoint segmentStart(size_t i) const { return points[i]; }
    LevelPoint segmentEnd(size_t i) const { return points[(i + 1) % points.size()]; }
    double segmentLength(size_t i) const;
    double segmentHeading(size_t i) const;
    double length() const;
    // The turn at a segment's end, in degrees (0 at an open road's last point).
    double turnAtEnd(size_t segment) const;
};

struct LevelStart {
    bool onRoad = true;  // at `distance` along the road; otherwise at `point` facing `heading`
    double distance = 0;
    LevelPoint point;
    double heading = 0;
};

// What lines a stretch of road. Each builds its own mix of buildings, plants and fixtures.
enum class RoadsideTheme { Town, Downtown, Suburb, Countryside, Industrial, Harbour };

// From `from` metres along the road to the next stretch's start (or the road's end).
struct ThemeStretch {
    double from = 0;
    RoadsideTheme theme = RoadsideTheme::Town;
};

struct LevelScenery {
    bool houses = false;  // buildings of the theme
    bool trees = false;   // its plants
    uint32_t seed = 0;
    RoadsideTheme theme = RoadsideTheme::Town;  // from the road's start
    std::vector<ThemeStretch> stretches;        // later stretches, in order along the road
    // The theme at `distance` along the road.
    RoadsideTheme themeAt(double distance) const;
};

// A stretch carried on piers with railings instead of an embankment.
struct LevelBridge {
    double from = 0, to = 0;
};

// A street the route does not follow: built like the road, open or closed, joining it or not.
struct LevelStreet {
    LevelRoad road;
};

// A short street branching off the road at a junction and ending in scenery a bus cannot pass.
struct LevelSideStreet {
    double at = 0;        // along the road
    int side = 1;         // 1 right, -1 left, 0 both
    double length = 40;   // metres from the kerb
    double width = 9;
};

enum class StopKind { Kerb, Bay };


struct LevelFailZone {
    LevelPoint center;
    double width = 0, depth = 0;
    bool water = true;
};

struct LevelLayout {
    int32_t minutes = 0;
    int32_t seconds = 0;
    LevelRoad road;
    LevelStart start;
    LevelScenery scenery;
    std::vector<double> checkpoints;  // distances along the road
    std::vector<LevelFailZone> failZones;
    bool music = true;
    TimeOfDay time = TimeOfDay::Day;
    std::vector<LevelBridge> bridges;
    std::vector<LevelStreet> streets;
    std::vector<LevelSideStreet> sideStreets;
    std::vector<double> stops;  // distances along the road, in serving order
    std::vector<StopKind> stopKinds;  // one per stop
    bool hasDestination = false;
    double destination = 0;
    bool hasFinish = false;
    double finish = 0;
    bool finishAnytime = false;  // open from the start, not only once the passengers are off
    std::vector<double> arrows;  // where arrow volumes stand
    std::vector<double> horns;
    std::vector<double> rewinds;
    std::vector<double> walkers;
    std::vector<double> gates;
    std::vector<double> traffic;
    std::vector<double> stones;
    bool fps = false;
};

// Reads `doc`, called `label` in messages. On an error returns false with one message naming
// the label and the entry ("Level1.layout.json: road.points[2]: expected [x, z], got 3").
bool parseLevelLayout(const std::string& label, const nlohmann::json& doc, LevelLayout& out, std::string& error);

// The same for a file, named by its file name in messages.
bool readLevelLayoutFile(const std::filesystem::path& file, LevelLayout& out, std::string& error);

}  // namespace nextstop
