/*
 * Checks that the numbers 1 to kLevelCount and the scene names built from them convert both ways,
 * and that near misses and the front-end scene give no number.
 */
#include "state/LevelNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nextstop {
namespace {

TEST(LevelNames, EveryLevelNumberMapsToItsSceneAndBack) {
    for (int n = 1; n <= kLevelCount; ++n) {
        std::string name = "Level" + std::to_string(n);
        EXPECT_EQ(levelSceneName(n), name);
        EXPECT_EQ(levelNumberOf(name), std::optional<int>(n)) << name;
    }
}

// Only an exact match with one of the fifteen names counts.
TEST(LevelNames, OtherSceneNamesHaveNoLevelNumber) {
    // "Level0" and "Level16" lie just outside the range, while "Level01" and "Level+1" would pass
    // as 1 if the digits were merely parsed as a number.
    for (const char* name : {"TruckSelection", "FreeMode", "Street", "", "Level", "Level0", "Level16",
                             "Level01", "level1", "LEVEL1", "Level 1", "Level1 ", " Level1", "Level1x",
                             "Level-1", "Level+1"})
        EXPECT_EQ(levelNumberOf(name), std::nullopt) << '"' << name << '"';
}

TEST(LevelNames, FrontEndSceneIsTruckSelection) {
    EXPECT_STREQ(kFrontEndScene, "TruckSelection");
    EXPECT_EQ(levelNumberOf(kFrontEndScene), std::nullopt);
}

}  // namespace
}  // namespace nextstop
