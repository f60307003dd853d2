/*
 * Loads JSON text and words its failures: readJsonFile reads the whole file and leaves the parsing
 * to parseJson, so both report syntax errors alike.
 */
#include "content/JsonFile.h"

#include <fstream>
#include <sstream>

namespace nextstop {

bool parseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The library's own text already carries line and column; keep just that part.
        std::string what = e.what();
        const std::string lead = "parse error at ";
        size_t at = what.find(lead);
        error = at == std::string::npos ? what : what.substr(at + lead.size());
        return false;
    }
}

bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::error_code ec;
    std::ifstream in;
    // The error-code overload reports a bad path without throwing, and a directory is refused
    // before a stream is tried on it.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return parseJson(text.str(), out, error);
}

std::string shortJson(const nlohmann::json& value) {
    constexpr size_t kLimit = 60;
    // Invalid UTF-8 is replaced, since dump would otherwise throw while an error is being worded.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kLimit) text = text.substr(0, kLimit - 3) + "...";
    return text;
}

}  // namespace nextstop
