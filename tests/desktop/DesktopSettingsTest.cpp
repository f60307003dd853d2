/*
 * Checks which folder holds the player's settings, how the window size and frame rate are read
 * from the shared Settings store, and what a broken settings file does. The folder tests change
 * the process environment through EnvVar, which restores it at the end of the scope. The size and
 * rate tables put a case into Settings, call the reader and clear the store again, so that no case
 * leaks into the next. A bad value is reported as a problem string beside the result, so both are
 * checked.
 */
#include "desktop/DesktopSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/Settings.h"

namespace nextstop {
namespace {

// Sets or clears a variable for one test and puts back what was there.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string before setenv or unsetenv runs, as the pointer getenv returns may
        // not outlast either.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        // An empty optional means the variable was unset, which is not the same as set to an empty
        // string.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct ConfigCase {
    const char* what;
    const char* xdg;  // nullptr: unset
    const char* expectedDir;
};

class ConfigDirTable : public testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigDirTable, FollowsXdgConfigHome) {
    EnvVar home("HOME", "/home/player");
    EnvVar xdg("XDG_CONFIG_HOME", GetParam().xdg);
    EXPECT_EQ(configDir(), std::filesystem::path(GetParam().expectedDir)) << GetParam().what;
    EXPECT_EQ(configSettingsFile(), std::filesystem::path(GetParam().expectedDir) / "settings.json")
        << GetParam().what;
}

// Cases are named by index because gtest names cannot hold the spaces in what. A relative or empty
// XDG_CONFIG_HOME falls back to .config under HOME like an unset one.
INSTANTIATE_TEST_SUITE_P(
    DesktopSettings, ConfigDirTable,
    testing::Values(ConfigCase{"absolute", "/tmp/cfg", "/tmp/cfg/nextstop"},
                    ConfigCase{"relative is ignored", "cfg/here", "/home/player/.config/nextstop"},
                    ConfigCase{"empty is ignored", "", "/home/player/.config/nextstop"},
                    ConfigCase{"unset", nullptr, "/home/player/.config/nextstop"}),
    [](const testing::TestParamInfo<ConfigCase>& info) { return std::to_string(info.index); });

TEST(DesktopSettings, WithoutHomeUsesThePasswordEntry) {
    const passwd* entry = getpwuid(getuid());
    if (!entry || !entry->pw_dir || !*entry->pw_dir) GTEST_SKIP() << "this user has no password entry";
    EnvVar home("HOME", nullptr);
    EnvVar xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(configDir(), std::filesystem::path(entry->pw_dir) / ".config" / "nextstop");
}

struct SizeCase {
    const char* what;
    nlohmann::json width, height;  // null: not set
    int expectedWidth, expectedHeight;
    std::vector<std::string> problems;
};

class WindowSizeTable : public testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeTable, KeepsTheDefaultForASizeNoWindowHas) {
    const SizeCase& c = GetParam();
    Settings::clear();
    if (!c.width.is_null()) Settings::set("windowWidth", c.width);
    if (!c.height.is_null()) Settings::set("windowHeight", c.height);
    std::vector<std::string> problems;
    const WindowSize size = windowSizeSetting(problems);
    Settings::clear();
    EXPECT_EQ(size.width, c.expectedWidth) << c.what;
    EXPECT_EQ(size.height, c.expectedHeight) << c.what;
    // Text and order both count: the width's problem comes before the height's.
    EXPECT_EQ(problems, c.problems) << c.what;
}

// Builds the whole expected message; got is the value as JSON prints it, so 1e300 appears as
// 1e+300.
std::string sizeProblem(const char* key, int least, const char* got, int kept) {
    return std::string("settings: \"") + key + "\": expected a whole number of pixels from " + std::to_string(least) +
           " to 16384, got " + got + "; using " + std::to_string(kept);
}

// Each side is judged on its own: 1600 by -5 gives 1600 by 720. The limits themselves are allowed,
// so a width of 320 and a height of 16384 pass, while a height of 199 and a width of 16385 do not.
// 1e300 has to be refused before any conversion to int, which would be undefined.
INSTANTIATE_TEST_SUITE_P(
    DesktopSettings, WindowSizeTable,
    testing::Values(SizeCase{"unset", nullptr, nullptr, 1280, 720, {}},
                    SizeCase{"set", 1600, 900, 1600, 900, {}},
                    SizeCase{"smallest and largest", 320, 16384, 320, 16384, {}},
                    SizeCase{"no int holds it", 1e300, 900, 1280, 900,
                             {sizeProblem("windowWidth", 320, "1e+300", 1280)}},
                    SizeCase{"negative", 1600, -5, 1600, 720, {sizeProblem("windowHeight", 200, "-5", 720)}},
                    SizeCase{"part of a pixel", 1280.5, 199, 1280, 720,
                             {sizeProblem("windowWidth", 320, "1280.5", 1280),
                              sizeProblem("windowHeight", 200, "199", 720)}},
                    SizeCase{"too large", 16385, 900, 1280, 900, {sizeProblem("windowWidth", 320, "16385", 1280)}}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::to_string(info.index); });

// expected tells two quiet results apart: no value when unset, and 0.0 when 0 is given. A refused
// rate also yields no value, so problem is what separates it from unset.
struct MaxFpsCase {
    nlohmann::json value;  // null: not set
    std::optional<double> expected;
    bool problem;
};

class MaxFpsTable : public testing::TestWithParam<MaxFpsCase> {};

TEST_P(MaxFpsTable, FollowsTheDisplayUnlessGivenASaneRate) {
    const MaxFpsCase& c = GetParam();
    Settings::clear();
    if (!c.value.is_null()) Settings::set("maxFps", c.value);
    std::vector<std::string> problems;
    const std::optional<double> fps = maxFpsSetting(problems);
    Settings::clear();
    EXPECT_EQ(fps, c.expected) << c.value;
    EXPECT_EQ(problems.size(), c.problem ? 1u : 0u) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    DesktopSettings, MaxFpsTable,
    testing::Values(MaxFpsCase{nullptr, std::nullopt, false}, MaxFpsCase{0, 0.0, false},
                    MaxFpsCase{144, 144.0, false}, MaxFpsCase{29.97, 29.97, false},
                    MaxFpsCase{-1, std::nullopt, true}, MaxFpsCase{1001, std::nullopt, true}),
    [](const testing::TestParamInfo<MaxFpsCase>& info) { return std::to_string(info.index); });

TEST(DesktopSettings, ABrokenPlayerFileIsReportedChangesNothingAndStaysAsItWas) {
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / ("nextstop-player-settings-" + std::to_string(getpid()) + ".json");
    // Valid up to the closing brace in column 35, where tru should go on with an e. The width
    // stands before the error, and must still not be applied.
    const std::string text = "{\"windowWidth\": 1600, \"vsync\": tru}";
    std::ofstream(file, std::ios::binary) << text;
    Settings::clear();
    Settings::set("vsync", true);

    EXPECT_EQ(loadPlayerSettings(file),
              std::vector<std::string>{file.string() +
                                       ": line 1, column 35: syntax error while parsing value - invalid literal; "
                                       R"(last read: '"vsync": tru}'; starting with the default settings)"});
    // The fallback is the opposite of the value set, so true can only come from the store. The
    // width's fallback of 1280 coming back shows that 1600 was not kept.
    EXPECT_TRUE(Settings::flag("vsync", false));
    EXPECT_DOUBLE_EQ(Settings::number("windowWidth", 1280), 1280);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), text);

    std::filesystem::remove(file);
    EXPECT_TRUE(loadPlayerSettings(file).empty()) << "a player without a file of their own";
    Settings::clear();
}

}  // namespace
}  // namespace nextstop
