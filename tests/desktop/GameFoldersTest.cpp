// Which folders the game reads its shipped files from: an installed tree's beside the
// executable, else the build's. The installed run itself is tests/scripts/installed.cmake.

#include <fstream>

#include <gtest/gtest.h>

#include "desktop/GameFolders.h"

namespace nextstop::testing {
namespace {

namespace fs = std::filesystem;

class GameFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix_ = fs::path(::testing::TempDir()) /
                  ("nextstop-folders-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(prefix_);
        fs::create_directories(prefix_ / "bin");
    }
    void TearDown() override { fs::remove_all(prefix_); }

    fs::path prefix_;
};

const GameFolders kBuild{NEXTSTOP_ASSETS_DIR, NEXTSTOP_SOUNDS_DIR};

TEST_F(GameFoldersTest, AnInstalledTreeReadsItsOwnDataFolder) {
    fs::create_directories(prefix_ / "share" / "nextstop");
    std::ofstream(prefix_ / "share" / "nextstop" / "settings.json") << "{}\n";
    const GameFolders found = GameFolders::beside(prefix_ / "bin" / "nextstop");
    EXPECT_EQ(found.assets, prefix_ / "share" / "nextstop");
    EXPECT_EQ(found.sounds, prefix_ / "share" / "nextstop" / "sounds");
}

// Anything short of the shipped settings is not an installed game: a build's executable
// reads the source and build trees, as it always did.
TEST_F(GameFoldersTest, WithoutInstalledSettingsTheBuildsFolders) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& data);
    };
    const Case cases[] = {
        {"no data folder", [](const fs::path&) {}},
        {"an empty data folder", [](const fs::path& data) { fs::create_directories(data); }},
        {"settings.json a folder", [](const fs::path& data) { fs::create_directories(data / "settings.json"); }},
        {"only the scenes", [](const fs::path& data) { fs::create_directories(data / "scenes"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(prefix_ / "share");
        c.make(prefix_ / "share" / "nextstop");
        const GameFolders found = GameFolders::beside(prefix_ / "bin" / "nextstop");
        EXPECT_EQ(found.assets, kBuild.assets);
        EXPECT_EQ(found.sounds, kBuild.sounds);
    }
}

// The test runner sits in the build tree, with no data folder beside it.
TEST_F(GameFoldersTest, ThisBuildsExecutableReadsTheBuildsFolders) {
    EXPECT_EQ(GameFolders::ofThisGame().assets, kBuild.assets);
    EXPECT_EQ(GameFolders::ofThisGame().sounds, kBuild.sounds);
}

}  // namespace
}  // namespace nextstop::testing
