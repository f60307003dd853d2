#include "platform/Log.h"

#include <cstdio>
#include <set>

namespace nextstop {

namespace {
struct LogState {
    std::vector<std::string> lines;
    std::set<std::string, std::less<>> seenOnce;
    bool echo = false;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::write(Level level, std::string_view text) {
    auto& s = state();
    std::string line;
    if (level == Level::Warning) line = "warning: ";
    if (level == Level::Error) line = "error: ";
    line += text;
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    s.lines.push_back(std::move(line));
}

void Log::ErrorOnce(std::string_view text) {
    auto& s = state();
    if (s.seenOnce.contains(text)) return;
    s.seenOnce.emplace(text);
    Error(text);
}

std::vector<std::string> Log::Take() {
    std::vector<std::string> out;
    out.swap(state().lines);
    return out;
}

void Log::SetEcho(bool echo) { state().echo = echo; }

void Log::Reset() {
    state().lines.clear();
    state().seenOnce.clear();
}

}  // namespace nextstop
