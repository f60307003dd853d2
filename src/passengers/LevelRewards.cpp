/*
 * Turns a finished level into saved progress: points added to a running score, and a flag stored
 * under the next level's lock key.
 */
#include "passengers/LevelRewards.h"

#include "platform/PlayerPrefs.h"
#include "platform/World.h"
#include "state/LevelNames.h"

namespace nextstop {

void LevelRewards::creditPoints(int points) { PlayerPrefs::SetInt("score", PlayerPrefs::GetInt("score") + points); }

std::optional<std::string> LevelRewards::unlockKey(std::string_view scene) {
    std::optional<int> n = levelNumberOf(scene);
    // A scene numbered 3 yields "Lock4"; the highest level has no successor, so it yields no key.
    if (!n || *n >= kLevelCount) return std::nullopt;
    return "Lock" + std::to_string(*n + 1);
}

void LevelRewards::unlockNextLevel() {
    if (auto key = unlockKey(World::current().sceneName())) PlayerPrefs::SetInt(*key, 1);
}

}  // namespace nextstop
