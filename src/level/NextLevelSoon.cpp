#include "level/NextLevelSoon.h"

#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/World.h"
#include "state/LevelNames.h"

namespace nextstop {

// "OpenedLevel" is written by the level button before the level loads and stays put until
// the next-level button reads it, so the level's start already knows where it leads.
void NextLevelSoon::Start() {
    const bool built = SceneManager::sceneAvailable(sceneAfterLevel(PlayerPrefs::GetInt("OpenedLevel")));
    for (auto& badge : badges) badge->SetActive(!built);
}

void NextLevelSoon::describe(Describe<NextLevelSoon>& d) {
    d.base<Behaviour>();
    d.field("badges", &NextLevelSoon::badges);
}

}  // namespace nextstop
