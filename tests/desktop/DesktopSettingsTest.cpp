#include "desktop/DesktopSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace nextstop {
namespace {

// Sets or clears a variable for one test and puts back what was there.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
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

}  // namespace
}  // namespace nextstop
