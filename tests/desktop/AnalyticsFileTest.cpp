#include "desktop/AnalyticsFile.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace nextstop {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The clock the file stamps with: std::time may read a coarser one that lags it by a tick,
// so a stamp could fall after a "later" std::time.
std::time_t nowUtc() { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }

std::time_t parseUtc(const std::string& text) {
    std::tm tm{};
    strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
    return timegm(&tm);
}

class AnalyticsFileTest : public testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        dir = fs::temp_directory_path() / ("nextstop-analytics-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        Log::Reset();
    }
    fs::path dir;
};

TEST_F(AnalyticsFileTest, WritesOneJsonLinePerEventInAFolderItCreates) {
    fs::path file = dir / "nested" / "events.jsonl";
    AnalyticsFile analytics(file);
    auto before = nowUtc();
    analytics.LevelStart(3);
    // Each line is on disk as soon as it is recorded, before the next one.
    ASSERT_EQ(linesOf(file).size(), 1u);
    analytics.GameStart();
    analytics.LevelStart(std::string("Level7"));
    auto after = nowUtc();

    auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 3u);
    std::regex shape(R"(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ","event":"level_start","argument":"3"\})");
    EXPECT_TRUE(std::regex_match(lines[0], shape)) << lines[0];

    auto first = Json::parse(lines[0]);
    auto stamp = parseUtc(first["time"].get<std::string>());
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);

    auto start = Json::parse(lines[1]);
    EXPECT_EQ(start["event"], "game_start");
    EXPECT_FALSE(start.contains("argument"));
    EXPECT_EQ(Json::parse(lines[2])["argument"], "Level7");
    EXPECT_TRUE(Log::Take().empty());
}

TEST_F(AnalyticsFileTest, AppendsToAnExistingFile) {
    fs::create_directories(dir);
    fs::path file = dir / "events.jsonl";
    std::ofstream(file) << R"({"time":"2026-01-01T00:00:00Z","event":"game_start"})" << '\n';
    AnalyticsFile(file).LevelFail(12);
    auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[0])["event"], "game_start");
    EXPECT_EQ(Json::parse(lines[1])["event"], "level_fail");
    EXPECT_EQ(Json::parse(lines[1])["argument"], "12");
}

TEST_F(AnalyticsFileTest, QuotesAndControlCharactersStayValidJson) {
    fs::path file = dir / "events.jsonl";
    AnalyticsFile analytics(file);
    std::string odd = "say \"hi\"\nnext\\line";
    analytics.record("level_start", odd);
    analytics.record("level_start", std::string("bad \xff byte"));
    auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[0])["argument"], odd);
    EXPECT_NO_THROW(Json::parse(lines[1]));
}

struct BrokenTarget {
    const char* what;
    fs::path (*make)(const fs::path& dir);
};

class AnalyticsFileFailure : public AnalyticsFileTest, public testing::WithParamInterface<BrokenTarget> {};

TEST_P(AnalyticsFileFailure, LogsOnceAndGoesOn) {
    fs::create_directories(dir);
    fs::path file = GetParam().make(dir);
    AnalyticsFile analytics(file);
    EXPECT_NO_THROW({
        analytics.GameStart();
        analytics.LevelStart(1);
        analytics.LevelQuit(1);
    });
    auto log = Log::Take();
    ASSERT_EQ(log.size(), 1u) << GetParam().what;
    EXPECT_NE(log[0].find("error: "), std::string::npos);
    EXPECT_NE(log[0].find(file.string()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    AnalyticsFile, AnalyticsFileFailure,
    testing::Values(
        BrokenTarget{"folder is a file",
                     [](const fs::path& dir) {
                         std::ofstream(dir / "plain") << "x";
                         return dir / "plain" / "events.jsonl";
                     }},
        BrokenTarget{"file is a folder",
                     [](const fs::path& dir) {
                         fs::create_directories(dir / "events.jsonl");
                         return dir / "events.jsonl";
                     }},
        BrokenTarget{"device is full", [](const fs::path&) { return fs::path("/dev/full"); }}));

}  // namespace
}  // namespace nextstop
