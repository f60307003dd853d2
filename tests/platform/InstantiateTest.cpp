/*
 * Checks what World::Instantiate copies and when the copy's callbacks run. The first test copies a
 * parent and child whose references point both inside and outside the tree, then compares copy and
 * template. The second reads the shared trace to follow a copy from waking to its first update.
 * That trace outlives a World, so each test clears it first.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "support/Trace.h"

using namespace nextstop;
using namespace nextstop::testing;

namespace {

TEST(Instantiate, CopiesTheTreeWithFieldsAndRepointsReferencesInsideIt) {
    trace().clear();
    World world;
    GameObject* outside = world.CreateGameObject("outside");
    GameObject* tmpl = tracedObject(world, "bus", false);
    GameObject* door = tracedObject(world, "door", true, tmpl);
    door->setLocalPosition({1, 0, 2});
    door->tag = "Door";
    Tracer* root = tracerOf(tmpl);
    root->ticks = 7;
    root->other = door;                                  // inside the tree
    root->others = {Ref<GameObject>(outside), Ref<GameObject>(door)};  // one out, one in
    tracerOf(door)->other = tmpl;

    GameObject* copy = world.Instantiate(*tmpl, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(copy, tmpl);
    EXPECT_FALSE(copy->activeSelf()) << "a copy keeps its template's own flag";
    copy->SetActive(true);

    // An assertion that stops the test, because the next line reads the first child.
    ASSERT_EQ(copy->children().size(), 1u);
    GameObject* copiedDoor = copy->children()[0];
    EXPECT_NE(copiedDoor, door);
    EXPECT_EQ(copiedDoor->name, "door");
    EXPECT_EQ(copiedDoor->tag, "Door");
    Tracer* copied = tracerOf(copy);
    EXPECT_EQ(copied->ticks, 7);
    EXPECT_EQ(copied->label, "bus");
    // A reference into the tree must lead to the copy's own door, while one that leads out, as
    // others[0] does, keeps its target.
    EXPECT_EQ(copied->other.get(), copiedDoor);
    EXPECT_EQ(copied->others[0].get(), outside);
    EXPECT_EQ(copied->others[1].get(), copiedDoor);
    EXPECT_EQ(tracerOf(copiedDoor)->other.get(), copy);
    EXPECT_EQ(root->other.get(), door) << "the template is untouched";

    // The door sits at (1, 0, 2) under its parent. A turn of 90 degrees about y takes that to (2,
    // 0, -1), and the copy's place (10, 0, 0) makes it (12, 0, -1).
    Vector3 p = copiedDoor->position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, -1, 1e-4);
}

TEST(Instantiate, CopyWakesUpAtOnceAndStartsNextFrame) {
    trace().clear();
    World world;
    GameObject* tmpl = tracedObject(world, "walker", false);
    // The template is inactive and its label is copied, so all the "walker" entries come from the
    // copy. The copy starts inactive too, and wakes in SetActive, before any frame.
    world.Instantiate(*tmpl, Vector3{}, Quaternion::identity())->SetActive(true);
    EXPECT_EQ(traceOf("walker"), (std::vector<std::string>{"Awake", "OnEnable"}));
    world.Frame(1.f / 60.f);
    EXPECT_EQ(traceOf("walker"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
}

}  // namespace
