/*
 * Checks that loading Level1 through the fixture yields what other level tests build on: a HUD
 * with three buses, a tagged music player, and lookup by path or bare name.
 */
#include "support/LevelFixture.h"

#include "level/GuiManager.h"

namespace nextstop::testing {
namespace {

using LevelFixtureScene = LevelFixture;

TEST_F(LevelFixtureScene, LoadsWithTheHudTheBusesAndTheMusicPlayer) {
    load("Level1");
    EXPECT_EQ(world->sceneName(), "Level1");
    auto* hud = object("HUD").GetComponent<GuiManager>();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->trucks.size(), 3u);
    EXPECT_EQ(hud->trucks[2]->name, "Bus2");
    EXPECT_NE(world->FindWithTag("Music"), nullptr);
    EXPECT_EQ(&object("RespawnPanel/FillBar"), find("FillBar"));
}

}  // namespace
}  // namespace nextstop::testing
