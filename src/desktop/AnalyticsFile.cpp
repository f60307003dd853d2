#include "desktop/AnalyticsFile.h"

#include "platform/Log.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace nextstop {

namespace {
// UTC to the second, e.g. "2026-12-22T23:59:01Z".
std::string utcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
}  // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path file) : file_(std::move(file)) {}

void AnalyticsFile::record(const std::string& name, const std::string& argument) {
    nlohmann::ordered_json line;
    line["time"] = utcNow();
    line["event"] = name;
    if (!argument.empty()) line["argument"] = argument;

    // Opened per event: events are few, and a folder removed mid-session comes back.
    std::error_code ignored;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    // Replacement, not an exception, for odd bytes: a bad argument must not end the game.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (out) out.flush();
    if (!out) Log::ErrorOnce("could not write the analytics file " + file_.string());
}

}  // namespace nextstop
