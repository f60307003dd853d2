#include "level/NextLevelSoon.h"

#include <ostream>
#include <string>

#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "support/LevelFixture.h"

namespace nextstop::testing {
namespace {

struct NextCase {
    int opened;              // "OpenedLevel" when the level starts
    const char* notBuilt;    // the one listed scene without a file
    bool covered;
};
std::ostream& operator<<(std::ostream& os, const NextCase& c) {
    return os << "OpenedLevel " << c.opened << ", " << c.notBuilt << " not built";
}

class NextLevelSoonCovers : public LevelFixture, public ::testing::WithParamInterface<NextCase> {};

// The cover follows where the next-level button leads: the level after "OpenedLevel", and the
// front end after the last level, whatever the designer left shown.
TEST_P(NextLevelSoonCovers, TheNextButtonsWhileTheirLevelIsNotBuilt) {
    const NextCase& c = GetParam();
    load("Level3");
    const std::string notBuilt = c.notBuilt;
    world->setSceneAvailability([notBuilt](const std::string& name) { return name != notBuilt; });
    PlayerPrefs::SetInt("OpenedLevel", c.opened);
    GameObject* hud = world->CreateGameObject("Hud");
    GameObject* first = world->CreateGameObject("FinishNextSoon", hud);
    GameObject* second = world->CreateGameObject("CompleteNextSoon", hud);
    first->SetActive(!c.covered);
    auto* soon = hud->AddComponent<NextLevelSoon>();
    soon->badges = {first, second};
    run(1);
    EXPECT_EQ(first->activeSelf(), c.covered);
    EXPECT_EQ(second->activeSelf(), c.covered);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, NextLevelSoonCovers,
    ::testing::Values(NextCase{1, "Level2", true}, NextCase{1, "Level3", false}, NextCase{0, "Level1", true},
                      NextCase{14, "Level15", true}, NextCase{15, "Level1", false},
                      NextCase{15, "TruckSelection", true}));

}  // namespace
}  // namespace nextstop::testing
