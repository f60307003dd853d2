/*
 * Checks that a folder of JSON files is loaded into one table of texts, looked up by key in the
 * chosen language, and that a broken file is refused with a useful message. The table and the
 * language flags in MainMenu are static, so the fixture resets both around each test. Cases write
 * files with file(), or add rows directly, and then look texts up.
 */
#include "frontend/TextTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "frontend/MainMenu.h"
#include "platform/Log.h"

namespace nextstop::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class TextTableTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder.
    // Removing the folder first clears files left by an earlier process with the same id.
    TextTableTest() : dir(fs::temp_directory_path() / ("nextstop-texts-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        TextTable::clear();
        MainMenu::english = true;
        MainMenu::chines = false;
        Log::Reset();
    }
    ~TextTableTest() override {
        fs::remove_all(dir);
        TextTable::clear();
        MainMenu::english = MainMenu::chines = false;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // load() reads the folder.
    void file(const char* name, const char* text) { std::ofstream(dir / name) << text; }
    fs::path dir;
};

TEST_F(TextTableTest, EveryFileOfTheFolderMakesOneTableInTheChosenLanguage) {
    file("a.json", R"({"menu.play": {"en": "PLAY", "zh": "开始"}})");
    file("b.json", R"({"hud.speed": {"en": "{0} km/h", "zh": "{0} 公里/时"}})");
    std::string error;
    ASSERT_TRUE(TextTable::load(dir, error)) << error;
    EXPECT_EQ(TextTable::text("menu.play"), "PLAY");
    // No reload follows: the language is looked at on each lookup. A language passed as an
    // argument wins over these flags, as the last check shows.
    MainMenu::english = false;
    MainMenu::chines = true;
    EXPECT_EQ(TextTable::text("menu.play"), "开始");
    EXPECT_EQ(TextTable::format("hud.speed", {"42"}), "42 公里/时");
    EXPECT_EQ(TextTable::text("menu.play", Language::English), "PLAY");
}

TEST_F(TextTableTest, AMissingKeyShowsItselfAndIsLoggedOnce) {
    EXPECT_EQ(TextTable::text("hud.nothing"), "hud.nothing");
    EXPECT_EQ(TextTable::text("hud.nothing"), "hud.nothing");
    EXPECT_EQ(Log::Take().size(), 1u);
}

TEST_F(TextTableTest, FormatFillsNumberedPlacesAndLeavesOtherBraces) {
    // Two values are given, so {2} has none and stays as written, as do {x} and {}, which hold no
    // number.
    TextTable::add("t", "stop {0} of {1} {2} {x} {}", "");
    EXPECT_EQ(TextTable::format("t", {"2", "5"}), "stop 2 of 5 {2} {x} {}");
}

struct BadFile {
    const char* name;
    const char* a;
    // Empty when the case needs no second file.
    const char* b;
    const char* says;
};

class TextTableRefuses : public TextTableTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(TextTableRefuses, ABrokenFileNamingFileAndKeyAndKeepsTheTable) {
    // This row is in the table before the failed load and must still be there afterwards.
    TextTable::add("kept", "KEPT", "保留");
    file("a.json", GetParam().a);
    if (*GetParam().b) file("b.json", GetParam().b);
    std::string error;
    EXPECT_FALSE(TextTable::load(dir, error));
    EXPECT_THAT(error, HasSubstr(GetParam().says));
    EXPECT_EQ(TextTable::text("kept"), "KEPT");
}

// In "Twice" each file is valid alone; the fault is the key shared between them, and the message
// names b.json.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextTableRefuses,
    ::testing::Values(BadFile{"Twice", R"({"k": {"en": "a", "zh": "b"}})", R"({"k": {"en": "c", "zh": "d"}})",
                              "b.json: \"k\": given twice"},
                      BadFile{"NoChinese", R"({"k": {"en": "a"}})", "", "a.json: \"k\": needs both"},
                      BadFile{"NotText", R"({"k": {"en": 3, "zh": "b"}})", "", "\"en\": expected a text"},
                      BadFile{"OtherLanguage", R"({"k": {"en": "a", "zh": "b", "fr": "c"}})", "",
                              "unknown language \"fr\""},
                      BadFile{"NotAnObject", R"(["k"])", "", "a.json: expected an object"},
                      BadFile{"BrokenJson", R"({"k": )", "", "a.json"}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace nextstop::testing
