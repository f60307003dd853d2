#pragma once
// What completing a level earns: points in "score" and the lock key of the next level.

#include <optional>
#include <string>
#include <string_view>

namespace nextstop {

struct LevelRewards {
    static constexpr int kPoints = 200;

    static void creditPoints(int points = kPoints);
    // The key a completion of `scene` opens ("Lock" + (n + 1)), for levels 1 to 14.
    static std::optional<std::string> unlockKey(std::string_view scene);
    // Writes the unlock key of the running scene, if it has one, as 1.
    static void unlockNextLevel();
};

}  // namespace nextstop
