/*
 * Writes small JSON files to a temporary directory and loads them into the global Settings. A good
 * file is merged over the values already there; a broken one must give an exact error message and
 * leave the settings as they were. Since Settings outlives a test, the fixture clears it before
 * and after each one.
 */
#include "platform/Settings.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace nextstop {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's files.
        dir_ = fs::path(::testing::TempDir()) / ("nextstop-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        Settings::clear();
    }
    void TearDown() override {
        Settings::clear();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path write(const std::string& text) {
        fs::path file = dir_ / "settings.json";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    fs::path dir_;
};

TEST_F(SettingsFileTest, MergesAGoodFileOverWhatIsThere) {
    Settings::set("vsync", true);
    Settings::set("musicVolume", 0.5);
    std::string error;
    ASSERT_TRUE(Settings::load(write(R"({"vsync": false, "windowWidth": 1600})"), false, error)) << error;
    // The fallback is the opposite of the expected value, so a missing setting cannot pass for a
    // loaded one.
    EXPECT_FALSE(Settings::flag("vsync", true));
    EXPECT_DOUBLE_EQ(Settings::number("windowWidth"), 1600);
    EXPECT_DOUBLE_EQ(Settings::number("musicVolume"), 0.5);
}

struct BrokenSettings {
    const char* title;
    std::string text;
    std::string reason;  // after "FILE: "
};

class BrokenSettingsTest : public SettingsFileTest, public ::testing::WithParamInterface<BrokenSettings> {};

TEST_P(BrokenSettingsTest, SaysWhereAndChangesNothing) {
    Settings::set("vsync", true);
    const fs::path file = write(GetParam().text);
    std::string error;
    EXPECT_FALSE(Settings::load(file, true, error));
    EXPECT_EQ(error, file.string() + ": " + GetParam().reason);
    EXPECT_TRUE(Settings::flag("vsync", false));
    // Most of the broken texts start with a valid windowWidth of 900. Getting the fallback -1
    // shows that no part of such a file was applied.
    EXPECT_DOUBLE_EQ(Settings::number("windowWidth", -1), -1);
}

// In "typo" the second line starts with a space, so the brace that breaks off "tru" is column 14.
// 1e400 is beyond the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSettingsTest,
    ::testing::Values(
        BrokenSettings{"typo", "{\"windowWidth\": 900,\n \"vsync\": tru}",
                       R"(line 2, column 14: syntax error while parsing value - invalid literal; last read: '"vsync": tru}')"},
        BrokenSettings{"hugeNumber", R"({"windowWidth": 900, "windowHeight": 1e400})", "number out of range: 1e400"},
        BrokenSettings{"tooDeep",
                       "{\"windowWidth\": 900, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                       "nested deeper than 256 levels"},
        BrokenSettings{"notAnObject", "[1]", "expected one JSON object of settings"},
        BrokenSettings{"listValue", R"({"windowWidth": 900, "vsync": [true]})",
                       "setting \"vsync\" must be a text, a number or true/false"}),
    [](const ::testing::TestParamInfo<BrokenSettings>& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace nextstop
