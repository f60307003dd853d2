// What completing a level earns: points in "score" and the lock key of the next level.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "passengers/LevelRewards.h"
#include "passengers/PassengerFixture.h"

namespace nextstop::testing {
namespace {

class LevelRewardsTest : public PassengerFixture {
protected:
    // Probes Lock1 through Lock16 instead of one expected key, so a stray write to a neighbouring
    // lock shows up too. Keys come out in number order, which the vector comparisons rely on.
    std::vector<std::string> locksWritten() {
        std::vector<std::string> out;
        for (int n = 1; n <= 16; ++n)
            if (PlayerPrefs::HasKey("Lock" + std::to_string(n))) out.push_back("Lock" + std::to_string(n));
        return out;
    }
};

TEST_F(LevelRewardsTest, EveryLevelButTheLastOpensTheNextOne) {
    // Stops at 14, where Level14 gives Lock15; Level15 has no successor and belongs to the next
    // test.
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(LevelRewards::unlockKey("Level" + std::to_string(n)), "Lock" + std::to_string(n + 1)) << n;
}

TEST_F(LevelRewardsTest, TheLastLevelAndOtherScenesOpenNothing) {
    // The name must match exactly: a leading zero, lower case or a trailing space must not be read
    // as level 1 or 3.
    for (const char* scene : {"Level15", "Level16", "Level0", "Level01", "level3", "Level3 ", "FreeMode",
                              "Street", "TruckSelection", ""})
        EXPECT_EQ(LevelRewards::unlockKey(scene), std::nullopt) << '"' << scene << '"';
}

TEST_F(LevelRewardsTest, PointsAddToTheBalance) {
    LevelRewards::creditPoints();
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 200);  // absent counts as 0
    LevelRewards::creditPoints();
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 400);
    // A negative balance is added to as it stands, not raised to 0 first: -500 + 800 = 300.
    PlayerPrefs::SetInt("score", -500);
    LevelRewards::creditPoints(800);
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 300);
}

TEST_F(LevelRewardsTest, TheRunningSceneDecidesWhichLevelOpens) {
    struct Case {
        const char* scene;
        std::vector<std::string> written;
    };
    const Case cases[] = {{"Level1", {"Lock2"}}, {"Level2", {"Lock3"}}, {"Street", {}}, {"TruckSelection", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Keys must not carry over between cases: a Lock2 left from Level1 would make the Level2
        // case list two locks.
        PlayerPrefs::Use(nullptr);
        load(c.scene);
        LevelRewards::unlockNextLevel();
        EXPECT_EQ(locksWritten(), c.written);
        for (auto& key : c.written) EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
    }
}

TEST_F(LevelRewardsTest, AnOpenLevelStaysOpen) {
    load("Level1");
    LevelRewards::unlockNextLevel();
    // The scene is still Level1, so the repeat must neither count Lock2 up to 2 nor go on to
    // Lock3.
    LevelRewards::unlockNextLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("Lock2"), 1);
    EXPECT_EQ(locksWritten(), std::vector<std::string>{"Lock2"});
}

}  // namespace
}  // namespace nextstop::testing
