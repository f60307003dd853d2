#pragma once
// The diagnostic log. Lines are kept for the console's `log` command. Warnings and errors are
// also echoed to standard error as they happen, one line each ("nextstop: warning: ..."), in
// the window and headless alike, so that a player or a script sees what went wrong; info
// lines only when asked for. Standard output stays for what console queries print.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace nextstop {

class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view text) { write(Level::Info, text); }
    static void Warning(std::string_view text) { write(Level::Warning, text); }
    static void Error(std::string_view text) { write(Level::Error, text); }
    // Logs `text` the first time this exact text is seen since the last Reset().
    static void ErrorOnce(std::string_view text);

    static void write(Level level, std::string_view text);

    // Lines since the last Take(), oldest first.
    static std::vector<std::string> Take();
    // Info lines are echoed too (--verbose).
    static void EchoInfo(bool echo);
    // Where the echo goes: standard error unless a test listens instead.
    static void EchoTo(std::ostream& out);
    // Forgets kept lines and the once-only texts.
    static void Reset();
};

}  // namespace nextstop
