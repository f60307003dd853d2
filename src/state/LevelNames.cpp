#include "state/LevelNames.h"

namespace nextstop {

std::string levelSceneName(int n) { return "Level" + std::to_string(n); }

std::string sceneAfterLevel(int opened) {
    return opened == kLevelCount ? std::string(kFrontEndScene) : levelSceneName(opened + 1);
}

std::optional<int> levelNumberOf(std::string_view scene) {
    // Compared with each name rather than parsed, so "Level01" or "level3" are no levels.
    for (int n = 1; n <= kLevelCount; ++n)
        if (scene == levelSceneName(n)) return n;
    return std::nullopt;
}

}  // namespace nextstop
