// The buses' destination signs show the route the level is: the number the map names, or
// on the free drive the sign's own word.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"
#include "vehicle/RouteSign.h"

namespace nextstop {
namespace {

TEST(RouteSignTest, ShowsTwoDigitRouteNumbersAndTheWordForAnythingElse) {
    struct Case {
        const char* route;
        const char* mesh;
    };
    // The cases sit on the edges of the accepted range: 1 and 99 are its ends and 100 is just past
    // it, while 07 is expected to fall back to the word because of its leading zero.
    for (const Case& c : {Case{"1", "bus.sign.1"}, Case{"14", "bus.sign.14"}, Case{"99", "bus.sign.99"},
                          Case{"", "bus.sign.free"}, Case{"0", "bus.sign.free"}, Case{"07", "bus.sign.free"},
                          Case{"100", "bus.sign.free"}, Case{"3a", "bus.sign.free"}, Case{"-2", "bus.sign.free"}})
        EXPECT_EQ(RouteSign::meshFor(c.route), c.mesh) << '"' << c.route << '"';
}

class RouteSignLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllClasses();
        std::string error;
        // A fatal failure here leaves SetUp at once, so the library is not installed and gtest
        // skips the test body; TearDown still runs.
        ASSERT_TRUE(library.open(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes", error)) << error;
        library.install(world);
    }
    // The flags are global and outlive the fixture, so they are reset before another test in the
    // process can see them.
    void TearDown() override { resetGlobalFlags(); }

    // Declared before the world, so it is destroyed after it.
    SceneLibrary library;
    World world;
};

// The bus the level drives, front and rear, once it has started; the others wait unstarted.
TEST_F(RouteSignLevelTest, TheLevelsBusShowsItsRouteFrontAndRear) {
    struct Case {
        const char* scene;
        const char* mesh;
    };
    // One world loads all three scenes in turn, so an active sign left over from the scene before
    // would upset the count below.
    for (const Case& c : {Case{"Level1", "bus.sign.1"}, Case{"Level14", "bus.sign.14"}, Case{"FreeMode", "bus.sign.free"}}) {
        std::string error;
        ASSERT_TRUE(world.loadNow(c.scene, &error)) << error;
        world.Frame(1.f / 60);
        int shown = 0;
        for (const auto& o : world.objects()) {
            const RouteSign* sign = o->GetComponent<RouteSign>();
            if (!sign || !o->activeInHierarchy()) continue;
            ASSERT_EQ(sign->signs.size(), 2u) << c.scene << " " << o->name;
            for (const auto& renderer : sign->signs) {
                // Stops the test before the next line would dereference a null renderer.
                ASSERT_NE(renderer.get(), nullptr) << c.scene << " " << o->name;
                EXPECT_EQ(renderer->mesh, c.mesh) << c.scene << " " << o->name;
                ++shown;
            }
        }
        // Without this count, a scene with no active sign would pass, since the loop would have
        // checked nothing.
        EXPECT_EQ(shown, 2) << c.scene << ": one bus drives, with two signs";
    }
}

}  // namespace
}  // namespace nextstop
