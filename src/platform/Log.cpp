/*
 * Gathers log lines in one process-wide state and echoes the urgent ones. Every level passes
 * through write, which adds the prefix, echoes if due and keeps the line until Take or Reset.
 */
#include "platform/Log.h"

#include <iostream>
#include <set>

namespace nextstop {

namespace {
struct LogState {
    std::vector<std::string> lines;
    std::set<std::string, std::less<>> seenOnce;
    bool echoInfo = false;
    // Not owned: a stream given to EchoTo must outlive the logging that follows.
    std::ostream* echo = &std::cerr;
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
    // Flushed at once: the line must be out before a crash or an exit that follows it.
    if (level != Level::Info || s.echoInfo) *s.echo << "nextstop: " << line << std::endl;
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
    // The swap empties the kept list but leaves seenOnce alone, so ErrorOnce stays silent about
    // old texts until Reset.
    out.swap(state().lines);
    return out;
}

void Log::EchoInfo(bool echo) { state().echoInfo = echo; }

void Log::EchoTo(std::ostream& out) { state().echo = &out; }

void Log::Reset() {
    state().lines.clear();
    state().seenOnce.clear();
}

}  // namespace nextstop
