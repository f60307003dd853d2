#pragma once
// The diagnostic log. Lines are kept for the console's `log` command and, when echo is on
// (the playing game), also written to standard error.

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
    static void SetEcho(bool echo);
    // Forgets kept lines and the once-only texts.
    static void Reset();
};

}  // namespace nextstop
