#include "content/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>

#include <gtest/gtest.h>

#include "content/ClassRegistry.h"
#include "content/LevelPart.h"
#include "content/PrefabLibrary.h"
#include "content/RoadCurve.h"
#include "content/SceneFile.h"
#include "content/SceneFolder.h"
#include "content/SceneLibrary.h"
#include "level/GuiManager.h"
#include "level/LevelBusBinder.h"
#include "level/ShowAlong.h"
#include "passengers/CompleteScript.h"
#include "passengers/InBusUnLoad.h"
#include "passengers/STopPoints.h"
#include "passengers/Waypoints.h"
#include "platform/Animation.h"
#include "platform/Rigidbody.h"
#include "vehicle/GateOpen.h"
#include "vehicle/MoveVehicles.h"
#include "vehicle/fallingStones.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "vehicle/RoutePath.h"
#include "level/Respawn.h"
#include "level/TimeHandler.h"
#include "platform/AssetCatalog.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace nextstop::contenttest {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kScenes = fs::path(NEXTSTOP_ASSETS_DIR) / "scenes";

// A 100 m square loop around the origin, driven anticlockwise seen from above, its corners
// rounded to 15 m: each side has a 70 m straight, whose middle is an eighth of the way round
// from the next corner's (the road starts halfway round the bend at [50, -50]).
constexpr const char* kSquare = R"({"layout": 1,
    "countdown": {"minutes": 3, "seconds": 45},
    "road": {"width": 10, "closed": true, "radius": 15, "points": [[50, -50], [50, 50], [-50, 50], [-50, -50]]},
    "start": {"at": 0.125},
    "scenery": {"houses": true, "trees": true, "seed": 3},
    "checkpoints": [{"at": 0.625}],
    "failZones": [{"center": [0, 0], "size": [40, 40]}]})";

// North 60 m, a right-hand bend, east 40 m.
constexpr const char* kOpen = R"({"layout": 1, "countdown": {"minutes": 1, "seconds": 1},
    "road": {"width": 8, "points": [[0, 0], [0, 60], [40, 60]]}, "start": {"distance": 10}})";

LevelLayout parsed(const std::string& text) {
    LevelLayout layout;
    std::string error;
    EXPECT_TRUE(parseLevelLayout("Square.layout.json", Json::parse(text), layout, error)) << error;
    return layout;
}

std::map<std::string, const Json*> byId(const Json& doc) {
    std::map<std::string, const Json*> objects;
    for (const Json& o : doc["objects"]) objects[o["id"].get<std::string>()] = &o;
    return objects;
}

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// A road piece's asphalt seen from above.
struct Piece {
    std::string id;
    LevelPoint centre;
    double heading = 0, width = 0, length = 0;

    // Where p lies in the piece's own frame: across (right positive) and along.
    LevelPoint local(LevelPoint p) const {
        const double dx = p.x - centre.x, dz = p.z - centre.z, h = radians(heading);
        return {dx * std::cos(h) - dz * std::sin(h), dx * std::sin(h) + dz * std::cos(h)};
    }
    bool covers(LevelPoint p) const {
        const LevelPoint l = local(p);
        return std::abs(l.x) <= width / 2 + 1e-3 && std::abs(l.z) <= length / 2 + 1e-3;
    }
    LevelPoint end(double sign) const {
        const double h = radians(heading);
        return {centre.x + sign * length / 2 * std::sin(h), centre.z + sign * length / 2 * std::cos(h)};
    }
};

// The pieces named prefix0, prefix1, ... in order.
std::vector<Piece> roadPieces(const Json& doc, const std::string& prefix = "Road") {
    auto objects = byId(doc);
    std::vector<Piece> pieces;
    for (size_t i = 0; objects.count(prefix + std::to_string(i)); ++i) {
        const Json& o = *objects[prefix + std::to_string(i)];
        const double pitch = o["rotation"][0];
        pieces.push_back({o["id"], {o["position"][0], o["position"][2]}, o["rotation"][1], o["scale"][0],
                          o["scale"][2].get<double>() * std::cos(radians(pitch))});
    }
    return pieces;
}

// The asphalt covers the road from kerb to kerb all along (to within the few centimetres a
// straight piece cuts off a bend's outer edge): no gap between pieces, no wedge of grass at
// the outer edge of a bend, where the pieces' corners part. The joints between pieces (the
// curve's samples) are where a gap or wedge would show.
void expectRoadCovered(const Json& doc, const RoadCurve& curve) {
    const std::vector<Piece> pieces = roadPieces(doc);
    ASSERT_FALSE(pieces.empty());
    std::vector<double> along;
    for (double d = 0; d <= curve.length(); d += 0.5) along.push_back(d);
    for (const RoadSample& s : curve.samples()) along.push_back(s.distance);
    for (double d : along) {
        const RoadPose pose = curve.poseAt(d);
        const double edge = curve.width() / 2 - 0.06;
        for (double across : {-edge, -edge / 2, 0.0, edge / 2, edge}) {
            const LevelPoint p = levelparts::ahead(pose.at, pose.heading, 0, across);
            ASSERT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](const Piece& k) { return k.covers(p); }))
                << "bare ground " << d << " m along, " << across << " m across, at " << p.x << ", " << p.z;
        }
    }
    // And no piece strays off it: each lies along the curve within a few centimetres.
    for (const Piece& k : pieces) EXPECT_LT(curve.distanceTo(k.centre), 0.03) << k.id;
}

struct CoverCase {
    const char* title;
    const char* layout;
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.title; }

class LevelBuilderCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(LevelBuilderCoverTest, PiecesOfAsphaltWithKerbsFollowTheCurveWithoutGaps) {
    const LevelLayout layout = parsed(GetParam().layout);
    const Json doc = buildLevelScene(layout);
    expectRoadCovered(doc, RoadCurve(layout.road));
    auto objects = byId(doc);
    for (const Piece& k : roadPieces(doc)) {
        const Json& strip = *objects[k.id];
        EXPECT_EQ(strip["components"][0]["mesh"], "road");
        EXPECT_EQ(strip["components"][0]["material"], "Asphalt");
        EXPECT_DOUBLE_EQ(k.width, layout.road.width);
        EXPECT_TRUE(objects.count(k.id + "KerbL") && objects.count(k.id + "KerbR")) << k.id;
        EXPECT_FALSE(objects.count(k.id + "Deck")) << "a road on the ground has the ground under it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelBuilderCoverTest,
    ::testing::Values(CoverCase{"square loop", kSquare}, CoverCase{"open road", kOpen},
                      CoverCase{"hairpin and S", R"({"layout": 1, "countdown": {"minutes": 1, "seconds": 1},
                          "road": {"width": 12, "points": [[0, 0], [0, 300], [60, 10], [90, 40], [90, 200]]},
                          "start": {"at": 0}})"}));

TEST(LevelBuilderTest, AnOpenRoadRunsToItsEnds) {
    const Json doc = buildLevelScene(parsed(kOpen));
    const std::vector<Piece> pieces = roadPieces(doc);
    ASSERT_GT(pieces.size(), 2u);
    // Its first piece starts at the first point and its last ends at the last, a few
    // centimetres either way, heading along the road there.
    const LevelPoint first = pieces.front().end(-1), last = pieces.back().end(1);
    EXPECT_LT(std::hypot(first.x, first.z), 0.05) << first.x << ", " << first.z;
    EXPECT_LT(std::hypot(last.x - 40, last.z - 60), 0.05) << last.x << ", " << last.z;
    EXPECT_NEAR(pieces.front().heading, 0, 1e-6);
    EXPECT_NEAR(pieces.back().heading, 90, 1e-6);
    auto objects = byId(doc);
    EXPECT_FALSE(objects.count("House1") || objects.count("Trunk1")) << "no scenery asked for";
    EXPECT_FALSE(objects.count("Checkpoint0") || objects.count("FailZone0"));
}

// Samples of a box's footprint on the ground: its corners, edges and inside.
std::vector<LevelPoint> footprint(const Json& box) {
    const double x = box["position"][0], z = box["position"][2];
    const double w = box["scale"][0], d = box["scale"][2];
    const double yaw = radians(box.value("rotation", Json({0, 0, 0}))[1].get<double>());
    std::vector<LevelPoint> points;
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            const double u = (i / 4.0 - 0.5) * w, v = (j / 4.0 - 0.5) * d;
            points.push_back({x + u * std::cos(yaw) + v * std::sin(yaw), z - u * std::sin(yaw) + v * std::cos(yaw)});
        }
    return points;
}

// No house or tree stands on the road, its bends included, nor in a fail zone. Counts them.
std::pair<int, int> expectSceneryOffTheRoad(const LevelLayout& layout, const Json& doc) {
    const RoadCurve curve(layout.road);
    int houses = 0, trees = 0;
    for (const Json& o : doc["objects"]) {
        const std::string name = o.value("name", "");
        if (name != "House" && name != "Tree") continue;
        (name == "House" ? houses : trees)++;
        Json ground = o;
        if (name == "Tree") ground["scale"] = {3.2, 1, 3.2};  // the crown's spread
        for (const LevelPoint& p : footprint(ground)) {
            EXPECT_GT(curve.distanceTo(p), layout.road.width / 2) << o["id"] << " at " << p.x << ", " << p.z;
            for (const LevelFailZone& zone : layout.failZones)
                EXPECT_FALSE(std::abs(p.x - zone.center.x) < zone.width / 2 && std::abs(p.z - zone.center.z) < zone.depth / 2)
                    << o["id"] << " in a fail zone";
        }
    }
    return {houses, trees};
}

TEST(LevelBuilderTest, HousesAndTreesStandBesideTheRoadNeverOnItNorInTheFailZone) {
    const LevelLayout layout = parsed(kSquare);
    const Json doc = buildLevelScene(layout);
    const auto [houses, trees] = expectSceneryOffTheRoad(layout, doc);
    EXPECT_GT(houses, 4);
    EXPECT_GT(trees, 8);
    EXPECT_EQ(doc, buildLevelScene(layout)) << "the same seed builds the same level";
    LevelLayout reseeded = layout;
    reseeded.scenery.seed = 4;
    EXPECT_NE(doc, buildLevelScene(reseeded));
}

// The lane's centre: a quarter of the width right of the centre line.
void expectOnLane(const RoadCurve& curve, Vector3 p, const std::string& what) {
    EXPECT_NEAR(curve.distanceTo({p.x, p.z}), curve.width() / 4, 0.05) << what << " at " << p.x << ", " << p.z;
}

// Level1 as the game ships it, whatever its layout says today: what a player and the level's
// scripts rely on holds — the asphalt unbroken, the roadside off it, each place the layout
// lists built, the buses, stops and route on the lane.
TEST(LevelBuilderTest, Level1KeepsItsPromises) {
    LevelLayout layout;
    std::string error;
    ASSERT_TRUE(readLevelLayoutFile(kScenes / "Level1.layout.json", layout, error)) << error;
    const RoadCurve curve(layout.road);
    const Json doc = buildLevelScene(layout);
    auto objects = byId(doc);
    EXPECT_EQ(objects.size(), doc["objects"].size()) << "every id once";
    expectRoadCovered(doc, curve);
    const auto [houses, trees] = expectSceneryOffTheRoad(layout, doc);
    EXPECT_GT(houses + trees, 0);
    auto has = [&](const std::string& prefix, size_t n) {
        for (size_t i = 0; i < n; ++i) EXPECT_TRUE(objects.count(prefix + std::to_string(i))) << prefix << i;
        EXPECT_FALSE(objects.count(prefix + std::to_string(n))) << prefix << n;
    };
    has("Checkpoint", layout.checkpoints.size());
    has("Arrow", layout.arrows.size());
    has("HornZone", layout.horns.size());
    has("RewindZone", layout.rewinds.size());
    has("Walker", layout.walkers.size());
    has("Gate", layout.gates.size());
    has("Traffic", layout.traffic.size());
    has("Rockfall", layout.stones.size());
    has("Bus", 3);
    has("Stop", layout.stops.size());
    EXPECT_EQ(objects.count("Terminus"), layout.hasDestination ? 1u : 0u);
    EXPECT_EQ(objects.count("FpsReadout"), layout.fps ? 1u : 0u);
    for (const char* id : {"Bus0", "Stop0", "Terminus"}) {
        const Json& p = objects[id]->at("position");
        expectOnLane(curve, {p[0], p[1], p[2]}, id);
    }
    for (const Json& p : objects["Route"]->at("components")[0]["points"]) expectOnLane(curve, {p[0], p[1], p[2]}, "route");
}

// FNV-1a: a fingerprint of a built scene's text, to compare with one recorded earlier.
uint64_t fingerprint(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// A road winding back and forth in slanted rows close enough for the houses beside one row to
// reach the next row's road, with ponds and roadside fixtures in the way: whether a house or
// tree may stand depends on pieces and things far along the road from it. Its houses and trees
// were recorded from the roadside as it stood when roads became curves, and again when its first
// stop moved off a bend: a change to how the roadside is looked up near a place must leave them
// where they are.
Json windingLayout() {
    uint32_t state = 2024;
    auto next = [&](double low, double high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * (state >> 8) / 16777216.0;
    };
    Json points = Json::array({Json::array({0, 0})});
    double x = 0, z = 0;
    for (int row = 0; row < 8; ++row) {
        x += (row % 2 ? -1 : 1) * next(220, 420);
        z += next(0, 12);
        points.push_back(Json::array({x, z}));
        z += next(36, 64);
        points.push_back(Json::array({x, z}));
    }
    Json layout = Json::parse(R"({"layout": 1, "countdown": {"minutes": 9, "seconds": 1},
        "start": {"distance": 20}, "scenery": {"houses": true, "trees": true, "seed": 11},
        "failZones": [{"center": [150, 40], "size": [60, 30]}, {"center": [60, 200], "size": [40, 90]}],
        "stops": [{"at": 0.25}, {"at": 0.55}], "destination": {"at": 0.9},
        "walkers": [{"at": 0.3}], "gate": [{"at": 0.4}], "traffic": [{"at": 0.65}], "stones": [{"at": 0.75}]})");
    layout["road"] = {{"width", 10}, {"points", points}};
    return layout;
}

TEST(LevelBuilderTest, HousesAndTreesOfAWindingRoadStandAsRecorded) {
    const Json doc = buildLevelScene(parsed(windingLayout().dump()));
    std::string scenery;
    int houses = 0, trees = 0;
    for (const Json& o : doc["objects"]) {
        const std::string name = o.value("name", "");
        if (name != "House" && name != "Tree") continue;
        (name == "House" ? houses : trees)++;
        scenery += o["id"].get<std::string>() + o["position"].dump() + o["scale"].dump() + ";";
    }
    expectSceneryOffTheRoad(parsed(windingLayout().dump()), doc);
    EXPECT_EQ(houses, 117);
    EXPECT_EQ(trees, 375);
    EXPECT_EQ(fingerprint(scenery), 9160373105440502812ull);
}

class LevelBuilderLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllClasses();
        std::string error;
        ASSERT_TRUE(AssetCatalog::loadFile(kScenes / "catalog.json", error)) << error;
    }

    // The layout built and read with the game's own prefabs; fails the test on an error.
    void load(const std::string& text) {
        const Json doc = buildLevelScene(parsed(text));
        std::string error;
        ASSERT_TRUE(readSceneJson(world, "Square.layout.json", doc, PrefabLibrary(kScenes / "prefabs"), staged, error))
            << error;
    }
    GameObject* find(const std::string& name) {
        for (auto& o : staged)
            if (o->name == name) return o.get();
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }

    World world;
    std::vector<std::unique_ptr<GameObject>> staged;
};

TEST_F(LevelBuilderLoadTest, PiecesRunAlongTheCurveFromSampleToSample) {
    load(kSquare);
    const RoadCurve curve(parsed(kSquare).road);
    const auto& samples = curve.samples();
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        GameObject* strip = find("Road" + std::to_string(i));
        ASSERT_NE(strip, nullptr);
        const LevelPoint a = samples[i].pose.at, b = samples[i + 1].pose.at;
        const float run = static_cast<float>(std::hypot(b.x - a.x, b.z - a.z));
        expectNear(strip->forward(), {static_cast<float>(b.x - a.x) / run, 0, static_cast<float>(b.z - a.z) / run});
    }
}

struct StartCase {
    double at;  // of the way round
    Vector3 position;  // on the right-hand lane, a quarter of the width off the centre line
    Vector3 forward;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.at << " of the way round"; }

class LevelBuilderStartTest : public LevelBuilderLoadTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelBuilderStartTest, BusesStandOnTheLaneFacingAlongTheRoad) {
    const StartCase& c = GetParam();
    Json layout = Json::parse(kSquare);
    layout["start"] = {{"at", c.at}};
    load(layout.dump());
    for (const char* name : {"Bus0", "Bus1", "Bus2", "Start0"}) {
        GameObject* bus = find(name);
        ASSERT_NE(bus, nullptr);
        expectNear(bus->position(), c.position);
        expectNear(bus->forward(), c.forward);
    }
    GameObject* chase = find("ChaseCam");
    ASSERT_NE(chase, nullptr);
    expectNear(chase->position(), c.position - c.forward * 16 + Vector3{0, 8 - 2.2f, 0});
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelBuilderStartTest,
                         ::testing::Values(StartCase{0.125, {52.5f, 2.2f, 0}, {0, 0, 1}},
                                           StartCase{0.375, {0, 2.2f, 52.5f}, {-1, 0, 0}},
                                           StartCase{0.875, {0, 2.2f, -52.5f}, {1, 0, 0}},
                                           // Halfway round the first bend, facing north-east: its
                                           // middle lies 15 × (1 - 1/√2) in from the corner on the
                                           // diagonal, the lane 2.5 m further out.
                                           StartCase{0, {47.3744f, 2.2f, -47.3744f}, {0.7071f, 0, 0.7071f}}));

TEST_F(LevelBuilderLoadTest, TheHudIsWiredToTheBusesCamerasAndCountdown) {
    load(kSquare);
    GameObject* countdown = find("Countdown");
    ASSERT_NE(countdown, nullptr);
    auto* timer = countdown->GetComponent<TimeHandler>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->mints, 3);
    EXPECT_EQ(timer->secnds, 45);
    EXPECT_EQ(timer->timerTxt.get(), find("TimerText")->GetComponent<Text>());
    EXPECT_EQ(timer->LevelFail.get(), find("FailPanel"));

    auto* gui = find("HUD")->GetComponent<GuiManager>();
    ASSERT_NE(gui, nullptr);
    ASSERT_EQ(gui->trucks.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gui->trucks[i].get(), find("Bus" + std::to_string(i)));

    auto* camera = find("CameraButton")->GetComponent<Button>();
    ASSERT_EQ(camera->onClick.size(), 1u);
    EXPECT_EQ(camera->onClick[0].target.get(), find("CameraRig"));
    EXPECT_EQ(camera->onClick[0].method, "Change");
    auto* rewind = find("RewindButton")->GetComponent<Button>();
    ASSERT_EQ(rewind->onClick.size(), 3u);
    EXPECT_EQ(rewind->onClick[2].target.get(), find("Bus2"));
    EXPECT_EQ(rewind->onClick[2].method, "RewindNow");
}

TEST_F(LevelBuilderLoadTest, ACheckpointSpansTheRoadWithItsRespawnPointBeforeIt) {
    load(kSquare);
    GameObject* gate = find("Checkpoint0");
    ASSERT_NE(gate, nullptr);
    // Five eighths of the way round: the middle of the west side, driven southwards.
    expectNear(gate->position(), {-50, 2, 0});
    expectNear(gate->forward(), {0, 0, -1});
    auto* box = gate->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FLOAT_EQ(box->size.x, 10);
    GameObject* point = gate->GetComponent<Respawn>()->totalSpawnPoints.get();
    ASSERT_EQ(point, find("CheckpointPoint0"));
    expectNear(point->position(), {-52.5f, 2.2f, 10});
    expectNear(point->forward(), {0, 0, -1});
}

// The square with two stops and the terminus; stops are served in the order listed. Its sides
// are twice as long, 200 m, so that the straight before each stop lets a bus line up for it.
std::string withStops() {
    Json layout = Json::parse(kSquare);
    layout["road"]["points"] = {{100, -100}, {100, 100}, {-100, 100}, {-100, -100}};
    layout["stops"] = {{{"at", 0.375}}, {{"at", 0.125}}};
    layout["destination"] = {{"at", 0.875}};
    return layout.dump();
}

struct StopCase {
    const char* name;
    Vector3 marker;   // on the lane, at the height of a resting bus's origin
    Vector3 forward;  // along the road there
};

class LevelBuilderStopTest : public LevelBuilderLoadTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(LevelBuilderStopTest, StopsStandOnTheLaneWhereTheLayoutSays) {
    const StopCase& c = GetParam();
    load(withStops());
    GameObject* stop = find(c.name);
    ASSERT_NE(stop, nullptr);
    expectNear(stop->position(), c.marker);
    expectNear(stop->forward(), c.forward);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelBuilderStopTest,
                         ::testing::Values(StopCase{"Stop0", {0, 1.49f, 102.5f}, {-1, 0, 0}},
                                           StopCase{"Stop1", {102.5f, 1.49f, 0}, {0, 0, 1}},
                                           StopCase{"Terminus", {0, 1.49f, -102.5f}, {1, 0, 0}}));

TEST_F(LevelBuilderLoadTest, TheStopControllerServesTheMarkersInOrderThenTheTerminus) {
    load(withStops());
    auto* stops = find("Stops")->GetComponent<STopPoints>();
    ASSERT_NE(stops, nullptr);
    ASSERT_EQ(stops->stopPoints.size(), 3u);
    const char* owners[] = {"Stop0", "Stop1", "Terminus"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stops->stopPoints[i]->name, "Marker");
        EXPECT_EQ(stops->stopPoints[i]->parent(), find(owners[i])) << i;
    }
    ASSERT_EQ(stops->SpawnPoints.size(), 3u);
    EXPECT_EQ(stops->SpawnPoints[2].get(), find("TerminusSpawn"));
    ASSERT_EQ(stops->characters.size(), 4u);
    for (auto& figure : stops->characters) EXPECT_EQ(figure->tag, "Human");
    auto* unload = find("Unload")->GetComponent<InBusUnLoad>();
    ASSERT_NE(unload, nullptr);
    EXPECT_EQ(unload->nextPos.get(), find("DropOff"));
    EXPECT_EQ(unload->gameComplete.get(), find("CompletePanel"));
    // The binder's object comes first, so the bus is bound before the controller runs.
    size_t binder = 0, controller = 0;
    for (size_t i = 0; i < staged.size(); ++i) {
        if (staged[i]->name == "BusBinder") binder = i;
        if (staged[i]->name == "Stops") controller = i;
    }
    EXPECT_LT(binder, controller);
}

TEST_F(LevelBuilderLoadTest, AFinishGateCompletesTheLevelAndOpensWithTheDelivery) {
    Json layout = Json::parse(withStops());
    layout["finish"] = {{"at", 0.95}};
    load(layout.dump());
    GameObject* gate = find("Finish");
    ASSERT_NE(gate, nullptr);
    auto* complete = gate->GetComponent<CompleteScript>();
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->levelcomplete.get(), find("FinishPanel"));
    auto* volume = gate->GetComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    EXPECT_FLOAT_EQ(volume->size.x, 10) << "across the whole road";
    // Shut until the passengers are off: the delivery shows the gate and, with it, the notice.
    GameObject* open = find("FinishOpen");
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->activeSelf());
    EXPECT_EQ(gate->parent(), open);
    EXPECT_EQ(find("Unload")->GetComponent<InBusUnLoad>()->gameComplete.get(), open);
    auto* along = open->GetComponent<ShowAlong>();
    ASSERT_NE(along, nullptr);
    ASSERT_EQ(along->objects.size(), 1u);
    EXPECT_EQ(along->objects[0].get(), find("DeliveredNotice"));
    // The posts stand clear of the road a bus drives through them on.
    const RoadCurve curve(parsed(layout.dump()).road);
    for (const char* post : {"FinishPostL", "FinishPostR"}) {
        const Vector3 p = find(post)->position();
        EXPECT_GT(curve.nearest({p.x, p.z}).off, 5.5) << post;
    }
}

TEST_F(LevelBuilderLoadTest, AGateOpenAnytimeStandsOpenAndTheDeliveryOnlyShowsTheNotice) {
    Json layout = Json::parse(withStops());
    layout["finish"] = {{"at", 0.95}, {"anytime", true}};
    load(layout.dump());
    EXPECT_EQ(find("Finish")->parent(), nullptr);
    EXPECT_EQ(find("Unload")->GetComponent<InBusUnLoad>()->gameComplete.get(), find("DeliveredNotice"));
}

float routeLength(const std::vector<Vector3>& points, bool closed) {
    float total = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) total += Vector3::Distance(points[i], points[i + 1]);
    return closed ? total + Vector3::Distance(points.back(), points.front()) : total;
}

TEST_F(LevelBuilderLoadTest, TheRouteRunsAlongTheLaneFromTheStartRoundEveryBend) {
    load(kSquare);
    auto* route = find("Route")->GetComponent<RoutePath>();
    ASSERT_NE(route, nullptr);
    EXPECT_TRUE(route->closed);
    const RoadCurve curve(parsed(kSquare).road);
    ASSERT_FALSE(route->points().empty());
    expectNear(route->points()[0], {52.5f, 0.02f, 0});
    for (const Vector3& p : route->points()) {
        expectOnLane(curve, p, "route point");
        EXPECT_NEAR(p.y, 0.02f, 1e-4f);
    }
    // Round the lane of each bend, 2.5 m outside the centre line's 15 m: the straights' 4 × 70 m
    // and a whole circle of 17.5 m.
    EXPECT_NEAR(routeLength(route->points(), true), 280 + 2 * std::numbers::pi * 17.5, 0.5);
    for (const RoadBend& bend : curve.bends()) {
        const RoadPose middle = curve.poseAt((bend.begin + bend.end) / 2);
        const LevelPoint lane = levelparts::ahead(middle.at, middle.heading, 0, 2.5);
        float nearest = INFINITY;
        for (const Vector3& p : route->points()) nearest = std::min(nearest, std::hypot(p.x - float(lane.x), p.z - float(lane.z)));
        EXPECT_LT(nearest, 1.5f) << "through the bend at point " << bend.point;
    }
}

TEST(LevelBuilderRouteTest, AnOpenRouteEndsAtTheLanesEnd) {
    const Json doc = buildLevelScene(parsed(kOpen));
    const Json* route = byId(doc)["Route"];
    ASSERT_NE(route, nullptr);
    const Json& points = route->at("components")[0]["points"];
    EXPECT_EQ(points.front(), Json::parse("[2, 0.02, 10]"));
    EXPECT_EQ(points.back(), Json::parse("[40, 0.02, 58]"));
    const RoadCurve curve(parsed(kOpen).road);
    for (const Json& p : points) expectOnLane(curve, {p[0], p[1], p[2]}, "route point");
    EXPECT_EQ(route->at("components")[0]["closed"], false);
}

TEST(LevelBuilderExtrasTest, ArrowsAtTurnsHornRewindAndFpsComeWhereAsked) {
    Json layout = Json::parse(kSquare);
    layout["arrows"] = true;
    layout["horn"] = {{{"distance", 10}}};
    layout["rewind"] = {{{"distance", 60}}};
    layout["fps"] = true;
    const Json doc = buildLevelScene(parsed(layout.dump()));
    auto objects = byId(doc);
    for (int i = 0; i < 4; ++i) {
        const Json* arrow = objects["Arrow" + std::to_string(i)];
        ASSERT_NE(arrow, nullptr) << i;
        EXPECT_EQ(arrow->at("components")[1]["cubeno"], 2) << "the square turns left at every bend";
    }
    // 40 m before the bend at [50, 50], which begins where the straight ends, 15 m short of it.
    EXPECT_EQ(objects["Arrow0"]->at("position"), Json({50, 2, -5}));
    EXPECT_FALSE(objects.count("Arrow4"));
    EXPECT_EQ(objects["HornZone0"]->at("components")[2]["type"], "hornBlow");
    EXPECT_EQ(objects["RewindZone0"]->at("components")[1]["type"], "rewindingShow");
    EXPECT_EQ(objects["FpsReadout"]->at("active"), false);
    const Json plain = buildLevelScene(parsed(kSquare));
    EXPECT_FALSE(byId(plain).count("FpsReadout"));
}

// An arrow before a bend shows which way it turns; a gentle bend reads as straight on and gets
// no arrow of its own.
TEST(LevelBuilderExtrasTest, ArrowsShowTheTurnOfTheBendAhead) {
    const double back = radians(100);  // the last point: a 10° turn right of east
    Json layout = Json::parse(R"({"layout": 1, "countdown": {"minutes": 1, "seconds": 1},
        "road": {"width": 10, "points": [[0, 0], [0, 200], [150, 200]]}, "start": {"at": 0}, "arrows": true})");
    layout["road"]["points"].push_back({150 + 200 * std::sin(back), 200 + 200 * std::cos(back)});
    const Json doc = buildLevelScene(parsed(layout.dump()));
    auto objects = byId(doc);
    ASSERT_TRUE(objects.count("Arrow0"));
    EXPECT_FALSE(objects.count("Arrow1")) << "none before the gentle bend";
    EXPECT_EQ(objects["Arrow0"]->at("position"), Json({0, 2, 130}));  // 40 m before the bend's 170 m
    EXPECT_EQ(objects["Arrow0"]->at("components")[1]["cubeno"], 3) << "right";
    layout["arrows"] = {{{"distance", 250}}};
    const Json listed = buildLevelScene(parsed(layout.dump()));
    EXPECT_EQ(byId(listed)["Arrow0"]->at("components")[1]["cubeno"], 1) << "past the bend, the kink ahead is straight on";
}

// The square with one of each roadside fixture, all 3/8 of the way round: the middle of the north side,
// driven westwards, with the right-hand verge to the north.
std::string withRoadside() {
    Json layout = Json::parse(kSquare);
    for (const char* key : {"walkers", "gate", "traffic", "stones"}) layout[key] = {{{"at", 0.375}}};
    return layout.dump();
}

struct RoadsideCase {
    const char* name;
    Vector3 position;
    Vector3 forward;
};

void PrintTo(const RoadsideCase& c, std::ostream* os) { *os << c.name; }

class LevelBuilderRoadsideTest : public LevelBuilderLoadTest, public ::testing::WithParamInterface<RoadsideCase> {};

TEST_P(LevelBuilderRoadsideTest, StandsWhereTheLayoutSays) {
    const RoadsideCase& c = GetParam();
    load(withRoadside());
    GameObject* o = find(c.name);
    ASSERT_NE(o, nullptr);
    expectNear(o->position(), c.position);
    expectNear(o->forward(), c.forward);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelBuilderRoadsideTest,
    ::testing::Values(RoadsideCase{"Walker0", {0, 0.95f, 43.5f}, {0, 0, 1}},  // on the far pavement, facing across
                      RoadsideCase{"Walker0L", {0, 0.95f, 43.5f}, {-1, 0, 0}},
                      RoadsideCase{"Walker0R", {0, 0.95f, 56.5f}, {-1, 0, 0}},
                      RoadsideCase{"Gate0", {3, 0, 59}, {-1, 0, 0}},  // hinged at the near post, 4 m in
                      RoadsideCase{"GateLeaf0", {0, 0.8f, 59}, {-1, 0, 0}},
                      RoadsideCase{"Traffic0", {0, 1.5f, 71}, {-1, 0, 0}},
                      RoadsideCase{"Traffic0Car0", {5, 0, 57.5f}, {-1, 0, 0}},
                      RoadsideCase{"Traffic0Car1", {-5, 0, 57.5f}, {-1, 0, 0}},
                      RoadsideCase{"Rockfall0", {25, 2, 50}, {-1, 0, 0}},  // across the road, 25 m before
                      RoadsideCase{"CatchWall0", {0, 0.75f, 58}, {-1, 0, 0}},
                      RoadsideCase{"Rock0_0", {9, 6.91f, 71.6f}, {-1, 0, 0}},
                      RoadsideCase{"Rock0_3", {-9, 6.91f, 71.6f}, {-1, 0, 0}}));

TEST_F(LevelBuilderLoadTest, RoadsideFixturesAreWiredForTheirBehaviours) {
    load(withRoadside());
    std::vector<GameObject*> buses = {find("Bus0"), find("Bus1"), find("Bus2")};

    GameObject* walker = find("Walker0");
    ASSERT_NE(walker, nullptr);
    EXPECT_NE(walker->tag, "Human") << "a stop would count a walker as a passenger";
    auto* path = walker->GetComponent<Waypoints>();
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->go);
    EXPECT_GT(path->speed, 0);
    ASSERT_EQ(path->waypoints.size(), 2u);
    EXPECT_EQ(path->waypoints[0].get(), find("Walker0R"));
    EXPECT_EQ(path->waypoints[1].get(), find("Walker0L"));
    ASSERT_NE(walker->GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_TRUE(walker->GetComponent<CapsuleCollider>()->isTrigger);

    auto* opener = find("GateOpener0")->GetComponent<GateOpen>();
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->gate.get(), find("Gate0"));
    ASSERT_EQ(opener->truk.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(opener->truk[i].get(), buses[i]);
    auto* swing = find("Gate0")->GetComponent<Animation>();
    ASSERT_NE(swing, nullptr);
    const AnimationClip* open = swing->clip("Open");
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->keys.size(), 2u);
    // Swung a quarter turn inwards: from along the road (-x) to away from it (+z).
    EXPECT_NEAR(open->keys[1].rotation->y - open->keys[0].rotation->y, 90, 1e-3);

    auto* traffic = find("Traffic0")->GetComponent<MoveVehicles>();
    ASSERT_NE(traffic, nullptr);
    ASSERT_EQ(traffic->vehicles.size(), 2u);
    for (int c = 0; c < 2; ++c) {
        GameObject* car = traffic->vehicles[c].get();
        ASSERT_EQ(car, find("Traffic0Car" + std::to_string(c)));
        EXPECT_FALSE(car->activeSelf()) << "traffic waits to be called";
    }
    EXPECT_TRUE(find("Traffic0")->GetComponent<BoxCollider>()->isTrigger);
    for (const char* tag : {"v1", "v1off", "v2", "v2off"}) {
        GameObject* marker = find(std::string("Traffic0Marker") + tag);
        ASSERT_NE(marker, nullptr) << tag;
        EXPECT_EQ(marker->tag, tag);
        EXPECT_EQ(marker->GetComponent<Animation>()->playAutomatically, "Shuttle");
    }

    auto* fall = find("Rockfall0")->GetComponent<fallingStones>();
    ASSERT_NE(fall, nullptr);
    ASSERT_EQ(fall->stones.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        GameObject* rock = fall->stones[k].get();
        ASSERT_EQ(rock, find("Rock0_" + std::to_string(k)));
        ASSERT_NE(rock->GetComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(rock->GetComponent<Rigidbody>()->isKinematic) << "held until the bus comes";
    }
}

struct BinderCase {
    int carColor;
    int bound;
    bool logged;
};

void PrintTo(const BinderCase& c, std::ostream* os) { *os << "CarColor " << c.carColor; }

class LevelBusBinderTest : public ::testing::TestWithParam<BinderCase> {};

// The stop controller measures, freezes and opens the bus the player chose, whichever it is.
TEST_P(LevelBusBinderTest, PointsTheStopControllerAtTheChosenBus) {
    const BinderCase& c = GetParam();
    registerAllClasses();
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("CarColor", c.carColor);
    Log::Reset();
    SceneFolder folder;
    for (const auto& prefab : fs::directory_iterator(kScenes / "prefabs"))
        fs::copy_file(prefab.path(), folder.prefabs() / prefab.path().filename());
    fs::copy_file(kScenes / "catalog.json", folder.path() / "catalog.json");
    folder.write("scenes.json", R"({"scenes": ["Square"]})");
    folder.write("Square.layout.json", withStops());
    SceneLibrary library;
    std::string error;
    ASSERT_TRUE(library.open(folder.path(), error)) << error;
    World world;
    library.install(world);
    const bool loaded = world.loadNow("Square", &error);
    PlayerPrefs::Use(nullptr);
    ASSERT_TRUE(loaded) << error;
    STopPoints* stops = nullptr;
    GameObject* bus = nullptr;
    for (auto& o : world.objects()) {
        if (o->name == "Stops") stops = o->GetComponent<STopPoints>();
        if (o->name == "Bus" + std::to_string(c.bound)) bus = o.get();
    }
    ASSERT_NE(stops, nullptr);
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(stops->Bus.get(), bus);
    ASSERT_NE(stops->door.get(), nullptr);
    EXPECT_TRUE(stops->door->IsChildOf(*bus));
    EXPECT_EQ(stops->door->name, "Door");
    ASSERT_NE(stops->BusPoint.get(), nullptr);
    EXPECT_TRUE(stops->BusPoint->IsChildOf(*bus));
    EXPECT_EQ(stops->BusPoint->name, "DoorPoint");
    int complaints = 0;
    for (const std::string& line : Log::Take()) complaints += line.find("CarColor") != std::string::npos;
    EXPECT_EQ(complaints, c.logged ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelBusBinderTest,
                         ::testing::Values(BinderCase{0, 0, false}, BinderCase{1, 1, false}, BinderCase{2, 2, false},
                                           BinderCase{3, 0, true}, BinderCase{-1, 0, true}));

bool hasObject(const World& world, const std::string& name) {
    for (auto& o : world.objects())
        if (o->name == name) return true;
    return false;
}

// The scene library builds a listed scene from its layout when it has no scene file, and the
// layout's errors come out of the load as a scene file's would.
TEST(LevelBuilderLibraryTest, AListedSceneWithOnlyALayoutIsBuiltFromIt) {
    registerAllClasses();
    SceneFolder folder;
    for (const auto& prefab : fs::directory_iterator(kScenes / "prefabs"))
        fs::copy_file(prefab.path(), folder.prefabs() / prefab.path().filename());
    fs::copy_file(kScenes / "catalog.json", folder.path() / "catalog.json");
    folder.write("scenes.json", R"({"scenes": ["Square"]})");
    folder.write("Square.layout.json", kSquare);
    SceneLibrary library;
    std::string error;
    ASSERT_TRUE(library.open(folder.path(), error)) << error;
    World world;
    library.install(world);
    ASSERT_TRUE(world.loadNow("Square", &error)) << error;
    EXPECT_TRUE(hasObject(world, "Bus0"));

    Json broken = Json::parse(kSquare);
    broken["road"]["width"] = 0;
    folder.write("Square.layout.json", broken.dump());
    EXPECT_FALSE(world.loadNow("Square", &error));
    EXPECT_EQ(error, R"(cannot load scene "Square": Square.layout.json: road.width: expected more than 0, got 0)");

    folder.write("Square.json", R"({"objects": [{"id": "Only"}]})");
    ASSERT_TRUE(world.loadNow("Square", &error)) << error;
    EXPECT_TRUE(hasObject(world, "Only")) << "a scene file wins over the layout";
    EXPECT_FALSE(hasObject(world, "Bus0"));
}

// The level's background bed is the place its road starts in; crickets join it only at night.
TEST(LevelBuilderAmbienceTest, TheBedIsTheStartingThemesAndNightAddsCrickets) {
    struct Case {
        const char* theme;
        const char* time;
        std::vector<std::string> clips;
    } cases[] = {
        {"town", "day", {"AmbienceTown"}},
        {"industrial", "dusk", {"AmbienceTown"}},
        {"countryside", "day", {"AmbienceCountry"}},
        {"harbour", "night", {"AmbienceHarbour", "AmbienceNight"}},
        {"town", "night", {"AmbienceTown", "AmbienceNight"}},
    };
    for (const Case& c : cases) {
        Json layout = Json::parse(kOpen);
        layout["scenery"] = {{"theme", c.theme}};
        layout["time"] = c.time;
        const Json doc = buildLevelScene(parsed(layout.dump()));
        auto objects = byId(doc);
        ASSERT_TRUE(objects.count("Ambience")) << c.theme;
        std::vector<std::string> clips;
        for (const Json& component : objects["Ambience"]->at("components")) {
            EXPECT_EQ(component["type"], "AudioSource");
            EXPECT_TRUE(component["loop"].get<bool>() && component["playOnAwake"].get<bool>());
            clips.push_back(component["clip"]);
        }
        EXPECT_EQ(clips, c.clips) << c.theme << " " << c.time;
    }
}

}  // namespace
}  // namespace nextstop::contenttest
