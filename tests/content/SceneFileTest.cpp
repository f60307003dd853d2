/*
 * Checks what readSceneFile builds from valid files: object order, defaults, transforms, component
 * fields, references and placed prefabs with their overrides. The fixture writes a scene and its
 * prefabs into a temporary folder and reads them into a Staged list, which the test owns and
 * inspects before the world knows of it. The last test hands such a list to World::adopt and
 * follows the order in which components wake. Prefab files have to be written before build() is
 * called, since it makes its PrefabLibrary and reads the scene in one go.
 */
#include "content/SceneFile.h"

#include <gtest/gtest.h>

#include "content/ContentProbes.h"
#include "content/PrefabLibrary.h"
#include "content/SceneFolder.h"
#include "platform/World.h"

namespace nextstop::contenttest {
namespace {

using Staged = std::vector<std::unique_ptr<GameObject>>;

// Keeps the list's order, so one comparison covers the order of the objects, their number and the
// names they got. An object without a "name" is expected under its id.
std::vector<std::string> namesOf(const Staged& objects) {
    std::vector<std::string> names;
    for (auto& o : objects) names.push_back(o->name);
    return names;
}

// Allows 1e-4 per axis, because an angle set in degrees and read back through a rotation need not
// return bit for bit.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// GoogleTest makes a new fixture for each test, so folder and world start out empty. Staged lists
// are locals of the test body and are therefore destroyed before the fixture's world.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbes();
        // The list of awakened components is shared by the tests in this program. Left uncleared,
        // it would carry entries from an earlier test into the exact comparisons of the wake-up
        // test.
        awakened().clear();
    }

    // Builds `scene` as Level1.json next to the prefabs written so far; fails the test on error.
    Staged build(const std::string& scene) {
        Staged out;
        std::string error;
        // An EXPECT, because ASSERT works only in functions returning void. After a failed read
        // the test body goes on with whatever out holds, so callers check the size with ASSERT
        // before they index.
        EXPECT_TRUE(readSceneFile(world, folder.write("Level1.json", scene),
                                  PrefabLibrary(folder.prefabs()), out, error))
            << error;
        return out;
    }

    SceneFolder folder;
    World world;
};

TEST_F(SceneFileTest, ObjectsKeepFileOrderDefaultsAndLocalTransforms) {
    // The first object gives nothing but its id and so shows the defaults; the second sets each of
    // the keys checked below.
    Staged objects = build(R"({"objects": [
        {"id": "road"},
        {"id": "sign", "name": "Sign", "tag": "Finish", "active": false, "parent": "#road",
         "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]}
    ]})");
    ASSERT_EQ(namesOf(objects), (std::vector<std::string>{"road", "Sign"}));
    GameObject& road = *objects[0];
    GameObject& sign = *objects[1];

    EXPECT_EQ(road.tag, "Untagged");
    EXPECT_TRUE(road.activeSelf());
    EXPECT_EQ(road.parent(), nullptr);
    expectNear(road.localPosition(), Vector3::zero());
    expectNear(road.localScale(), Vector3::one());

    EXPECT_EQ(sign.tag, "Finish");
    EXPECT_FALSE(sign.activeSelf());
    EXPECT_EQ(sign.parent(), &road);
    // The parent link has to be visible from both ends: sign knows road, and road lists sign.
    EXPECT_EQ(road.children(), std::vector<GameObject*>{&sign});
    expectNear(sign.localPosition(), {1, 2, 3});
    expectNear(sign.localRotation().eulerAngles(), {0, 90, 0});
    expectNear(sign.localScale(), {2, 2, 2});
    EXPECT_TRUE(world.objects().empty()) << "staged objects are not part of the world yet";
}

// road points forward to sign and sign points back to road, so no order of the two objects would
// let references be resolved while the objects are still being read one by one.
TEST_F(SceneFileTest, FieldsAndReferencesResolveBothWaysInTheFile) {
    Staged objects = build(R"({"objects": [
        {"id": "road", "components": [
            {"type": "ContentCrate", "label": "r", "target": "#sign",
             "targets": ["#sign", null, "#road"], "partner": "#sign", "marker": "#sign"}]},
        {"id": "sign", "components": [
            {"type": "ContentMarker", "note": "slow"},
            {"type": "ContentCrate", "label": "s", "count": 3, "weight": 2.5, "offset": [1, 0, 0],
             "tint": [1, 0, 0], "target": "#road", "enabled": false}]}
    ]})");
    ASSERT_EQ(objects.size(), 2u);
    GameObject* road = objects[0].get();
    GameObject* sign = objects[1].get();
    auto* r = road->GetComponent<ContentCrate>();
    auto* s = sign->GetComponent<ContentCrate>();
    // Both pointers are dereferenced from here on, so a missing component must end the test.
    ASSERT_TRUE(r && s);

    EXPECT_EQ(r->target.get(), sign);
    // A null in the list keeps its place: three entries in the file give three elements, with the
    // empty one at index 1.
    ASSERT_EQ(r->targets.size(), 3u);
    EXPECT_EQ(r->targets[0].get(), sign);
    EXPECT_EQ(r->targets[1].get(), nullptr);
    EXPECT_EQ(r->targets[2].get(), road);
    // The file says "#sign" for target, partner and marker alike. The kind of field decides what
    // it becomes: the object itself, its ContentCrate or its ContentMarker.
    EXPECT_EQ(r->partner.get(), s);
    EXPECT_EQ(r->marker.get(), sign->GetComponent<ContentMarker>());
    EXPECT_TRUE(r->enabled);

    EXPECT_EQ(s->label, "s");
    EXPECT_EQ(s->count, 3);
    EXPECT_FLOAT_EQ(s->weight, 2.5f);
    EXPECT_EQ(s->offset, (Vector3{1, 0, 0}));
    // Three numbers are enough for a colour; the fourth component is filled in as 1.
    EXPECT_EQ(s->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(s->target.get(), road);
    EXPECT_FALSE(s->enabled);
    EXPECT_EQ(sign->GetComponent<ContentMarker>()->note, "slow");
    // Components keep their file order on the object.
    EXPECT_NE(dynamic_cast<ContentMarker*>(sign->components()[0].get()), nullptr);
}

TEST_F(SceneFileTest, AFieldCodecSeesTheComponentsOfLaterObjects) {
    // A binding to a method is checked against the target's components, which exist by then.
    Staged objects = build(R"({"objects": [
        {"id": "button", "components": [{"type": "ContentCaller", "calls": [{"target": "#crate", "method": "Shake"}]}]},
        {"id": "crate", "components": [{"type": "ContentCrate"}]}
    ]})");
    // The button comes first in the file and its method is looked up on the later crate. Had the
    // check run while the button was being read, the crate would not have been there and the read
    // would have failed.
    ASSERT_EQ(objects.size(), 2u);
    auto* caller = objects[0]->GetComponent<ContentCaller>();
    ASSERT_EQ(caller->calls.size(), 1u);
    EXPECT_EQ(caller->calls[0].target.get(), objects[1].get());
}

// The two crates point at each other by inner id, which lets a test see whether a copy's
// references stay within that copy.
const char* kBus = R"({"objects": [
    {"id": "body", "name": "BusBody", "tag": "Bus", "components": [{"type": "ContentCrate", "label": "body", "target": "#door"}]},
    {"id": "door", "parent": "#body", "position": [0, 0, 1],
     "components": [{"type": "ContentCrate", "label": "door", "count": 1, "target": "#body"}]}
]})";

// Four entries become six objects, because each placement expands in its own position to the
// prefab's root followed by its door. Outside the prefab an inner object is reached as placement
// id, slash, inner id, such as "bus0/door". In "overrides" the empty key stands for the root.
TEST_F(SceneFileTest, PlacedPrefabsAreOwnCopiesWithOverridesAndReachableInnerIds) {
    folder.write("prefabs/Bus.json", kBus);
    Staged objects = build(R"({"objects": [
        {"id": "hud", "components": [{"type": "ContentCrate", "label": "hud", "targets": ["#bus0", "#bus0/door", "#bus1/door"]}]},
        {"id": "bus0", "prefab": "Bus", "name": "Bus0", "parent": "#road", "position": [1, 0, 5],
         "overrides": {"": {"active": false},
                       "door": {"name": "FrontDoor", "components": {"ContentCrate": {"count": 7, "target": "#hud"}}}}},
        {"id": "bus1", "prefab": "Bus"},
        {"id": "road"}
    ]})");
    // The placement's name replaces the root's: bus1 gives none and appears under its id, not as
    // the prefab's "BusBody". The inner door keeps its own id as its name.
    ASSERT_EQ(namesOf(objects), (std::vector<std::string>{"hud", "Bus0", "FrontDoor", "bus1", "door", "road"}));
    GameObject* hud = objects[0].get();
    GameObject* bus0 = objects[1].get();
    GameObject* door0 = objects[2].get();
    GameObject* bus1 = objects[3].get();
    GameObject* door1 = objects[4].get();
    GameObject* road = objects[5].get();

    // The placement's own keys go to the copy's root; what it does not say stays as in the prefab.
    EXPECT_EQ(bus0->parent(), road);
    expectNear(bus0->localPosition(), {1, 0, 5});
    EXPECT_FALSE(bus0->activeSelf());
    EXPECT_EQ(bus0->tag, "Bus");
    EXPECT_EQ(door0->parent(), bus0);
    expectNear(door0->localPosition(), {0, 0, 1});

    // Overrides win over the prefab's values; the untouched copy keeps them.
    EXPECT_EQ(door0->GetComponent<ContentCrate>()->count, 7);
    // "#hud" was written in the scene's override, so it is looked up among the scene's ids; the
    // prefab has no such id.
    EXPECT_EQ(door0->GetComponent<ContentCrate>()->target.get(), hud);
    EXPECT_EQ(door1->GetComponent<ContentCrate>()->count, 1);
    // The prefab's "#body" means the root of this copy, which the scene knows as bus1.
    EXPECT_EQ(door1->GetComponent<ContentCrate>()->target.get(), bus1);
    EXPECT_TRUE(bus1->activeSelf());
    EXPECT_EQ(bus1->parent(), nullptr);

    // References inside a prefab point into the same copy.
    EXPECT_EQ(bus0->GetComponent<ContentCrate>()->target.get(), door0);
    EXPECT_EQ(bus1->GetComponent<ContentCrate>()->target.get(), door1);

    auto& targets = hud->GetComponent<ContentCrate>()->targets;
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].get(), bus0);
    EXPECT_EQ(targets[1].get(), door0);
    EXPECT_EQ(targets[2].get(), door1);
}

// Three files set the note of the left nut in turn: "wheel" in Wheel, "truck" in Truck's
// placement, "scene" in the scene, and the outermost wins. The scene does not mention the right
// nut, so that one stops at "truck".
TEST_F(SceneFileTest, NestedPrefabsLayerOverridesInnermostFirst) {
    folder.write("prefabs/Wheel.json", R"({"objects": [
        {"id": "hub", "components": [{"type": "ContentCrate", "label": "hub"}]},
        {"id": "nut", "parent": "#hub", "components": [{"type": "ContentMarker", "note": "wheel"}]}
    ]})");
    folder.write("prefabs/Truck.json", R"({"objects": [
        {"id": "cab", "components": [{"type": "ContentCrate", "label": "cab", "target": "#wl/nut"}]},
        {"id": "wl", "prefab": "Wheel", "parent": "#cab", "position": [-1, 0, 0],
         "overrides": {"": {"name": "WheelL"}, "nut": {"components": {"ContentMarker": {"note": "truck"}}}}},
        {"id": "wr", "prefab": "Wheel", "parent": "#cab", "position": [1, 0, 0],
         "overrides": {"nut": {"components": {"ContentMarker": {"note": "truck"}}}}}
    ]})");
    Staged objects = build(R"({"objects": [
        {"id": "t", "prefab": "Truck", "name": "Truck",
         "overrides": {"wl/nut": {"components": {"ContentMarker": {"note": "scene"}}},
                       "wr": {"components": {"ContentCrate": {"target": "#probe"}}}}},
        {"id": "probe", "components": [{"type": "ContentCrate", "targets": ["#t/wl/nut", "#t/wr", "#t"]}]}
    ]})");
    // Each name comes from the outermost file that gives one: "WheelL" is set by Truck's override
    // of its root, while wr has none and falls back to its id.
    ASSERT_EQ(namesOf(objects), (std::vector<std::string>{"Truck", "WheelL", "nut", "wr", "nut", "probe"}));
    GameObject* cab = objects[0].get();
    GameObject* wl = objects[1].get();
    GameObject* nutL = objects[2].get();
    GameObject* wr = objects[3].get();
    GameObject* nutR = objects[4].get();
    GameObject* probe = objects[5].get();

    EXPECT_EQ(wl->parent(), cab);
    EXPECT_EQ(wr->parent(), cab);
    EXPECT_EQ(nutL->parent(), wl);
    expectNear(wr->localPosition(), {1, 0, 0});
    EXPECT_EQ(nutL->GetComponent<ContentMarker>()->note, "scene");
    EXPECT_EQ(nutR->GetComponent<ContentMarker>()->note, "truck");
    // "#wl/nut" is written inside Truck and is looked up from there; the scene has to say
    // "#t/wl/nut" for the same object.
    EXPECT_EQ(cab->GetComponent<ContentCrate>()->target.get(), nutL);
    EXPECT_EQ(wr->GetComponent<ContentCrate>()->target.get(), probe);
    // The scene's override names wr alone, so the other wheel, made from the same prefab, must
    // stay without a target.
    EXPECT_EQ(wl->GetComponent<ContentCrate>()->target.get(), nullptr);

    auto& targets = probe->GetComponent<ContentCrate>()->targets;
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].get(), nutL);
    EXPECT_EQ(targets[1].get(), wr);
    EXPECT_EQ(targets[2].get(), cab);
}

TEST_F(SceneFileTest, AdoptedSceneWakesInFileOrderAndInactiveObjectsLater) {
    folder.write("prefabs/Bus.json", kBus);
    Staged objects = build(R"({"objects": [
        {"id": "a", "components": [{"type": "ContentCrate", "label": "a"}]},
        {"id": "bus", "prefab": "Bus"},
        {"id": "c", "parent": "#a", "components": [{"type": "ContentCrate", "label": "c"}]},
        {"id": "asleep", "active": false, "components": [{"type": "ContentCrate", "label": "asleep"}]},
        {"id": "d", "components": [{"type": "ContentCrate", "label": "d"}, {"type": "ContentCrate", "label": "d2"}]}
    ]})");
    EXPECT_TRUE(awakened().empty()) << "nothing wakes while staged";
    ASSERT_EQ(objects.size(), 6u);
    // Taken before the list is moved away. Moving the owning pointers does not move the objects,
    // so this address stays valid once the world owns them. Index 4 because the bus takes up two
    // places.
    GameObject* asleep = objects[4].get();
    world.adopt(std::move(objects));
    // Entries read label@object name. The order is that of the file, not of the tree: c is a child
    // of a, yet wakes after the bus and its door. Two components on one object wake in their
    // listed order, d before d2.
    EXPECT_EQ(awakened(), (std::vector<std::string>{"a@a", "body@bus", "door@door", "c@c", "d@d", "d2@d"}));
    // The object that was inactive during adoption gets its wake-up now, as the newest entry.
    asleep->SetActive(true);
    EXPECT_EQ(awakened().back(), "asleep@asleep");
    EXPECT_EQ(world.objects().size(), 6u);
}

}  // namespace
}  // namespace nextstop::contenttest
