/*
 * Checks which camera Camera::current() answers with as cameras are added, switched off, given new
 * depths and destroyed. A table of setups drives one parameterised test, which builds each setup
 * in a fresh World. Two more tests change a live scene and put one world inside another. Creation
 * order matters throughout, because it settles ties in depth.
 */
#include "platform/Camera.h"
#include "platform/World.h"

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

namespace nextstop {
namespace {

// The flag enabled belongs to the camera component and active to its game object; either one being
// false takes the camera out of the choice.
struct CameraSetup {
    float depth;
    bool enabled;
    bool active;
};

struct SelectionCase {
    const char* what;
    std::vector<CameraSetup> cameras;  // made in this order
    int expected;                      // index of the one that draws, -1 for none
};

class CameraSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(CameraSelectionTest, TheDeepestEnabledActiveCameraDraws) {
    World world;
    std::vector<Camera*> cams;
    for (auto& c : GetParam().cameras) {
        auto* cam = world.CreateGameObject("Camera")->AddComponent<Camera>();
        // Depth and both switches are written after the camera has joined the world, so the choice
        // must follow later changes and not just the state at creation.
        cam->depth = c.depth;
        cam->enabled = c.enabled;
        cam->gameObject().SetActive(c.active);
        cams.push_back(cam);
    }
    // The check for a negative index comes first, since -1 cast to size_t would index far past the
    // end.
    Camera* expected = GetParam().expected < 0 ? nullptr : cams[static_cast<size_t>(GetParam().expected)];
    EXPECT_EQ(Camera::current(), expected);
}

// In "deepest" the depths are 0, 2 and 1, so index 1 wins: neither the first made nor the last.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraSelectionTest,
    ::testing::Values(SelectionCase{"none", {}, -1}, SelectionCase{"one", {{0, true, true}}, 0},
                      SelectionCase{"deepest", {{0, true, true}, {2, true, true}, {1, true, true}}, 1},
                      SelectionCase{"negative depths", {{-3, true, true}, {-1, true, true}}, 1},
                      SelectionCase{"deepest disabled", {{0, true, true}, {5, false, true}}, 0},
                      SelectionCase{"deepest inactive", {{0, true, true}, {5, true, false}}, 0},
                      SelectionCase{"all off", {{0, false, true}, {5, true, false}}, -1},
                      SelectionCase{"tie goes to the first", {{1, true, true}, {1, true, true}}, 0},
                      SelectionCase{"tie after an inactive", {{1, true, false}, {1, true, true}, {1, true, true}}, 1}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in test names, so "all off" becomes "all_off". Two
        // titles that differ only in punctuation would collide.
        std::string n;
        for (const char* p = info.param.what; *p; ++p) n += std::isalnum(*p) ? *p : '_';
        return n;
    });

TEST(CameraTest, FollowsCamerasComingAndGoing) {
    World world;
    GameObject* rig = world.CreateGameObject("Rig");
    auto* chase = world.CreateGameObject("Chase", rig)->AddComponent<Camera>();
    auto* cockpit = world.CreateGameObject("Cockpit", rig)->AddComponent<Camera>();
    cockpit->depth = 1;
    EXPECT_EQ(Camera::current(), cockpit);

    cockpit->gameObject().SetActive(false);
    EXPECT_EQ(Camera::current(), chase);
    rig->SetActive(false);  // the parent takes both out
    EXPECT_EQ(Camera::current(), nullptr);
    // Only chase returns: cockpit's own flag is still off from before, and switching the parent on
    // does not change it.
    rig->SetActive(true);
    EXPECT_EQ(Camera::current(), chase);

    // Toggled back on, a camera keeps its place in ties: the first made still wins.
    cockpit->gameObject().SetActive(true);
    cockpit->depth = 0;
    // If switching back on put chase at the end of the order, cockpit would win the tie at the
    // check below.
    chase->gameObject().SetActive(false);
    chase->gameObject().SetActive(true);
    EXPECT_EQ(Camera::current(), chase);

    world.Destroy(&chase->gameObject());
    // Destroy takes effect at the end of a frame, so one must run before cockpit can take over.
    world.Frame(0.1f);
    EXPECT_EQ(Camera::current(), cockpit);
}

TEST(CameraTest, OnlyTheCurrentWorldsCamerasCount) {
    World outer;
    auto* outside = outer.CreateGameObject("Outside")->AddComponent<Camera>();
    // Deeper than the inner camera, so it would win below if cameras of all worlds were compared.
    outside->depth = 10;
    {
        // Becomes the current world as it is made; when the block ends, outer is current again.
        World inner;
        EXPECT_EQ(Camera::current(), nullptr);
        auto* inside = inner.CreateGameObject("Inside")->AddComponent<Camera>();
        EXPECT_EQ(Camera::current(), inside);
    }
    EXPECT_EQ(Camera::current(), outside);
}

}  // namespace
}  // namespace nextstop
