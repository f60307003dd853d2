#pragma once
// Reading the JSON the game is given: scene files, prefabs, lists, catalogues, settings and
// console values. Whatever is wrong with a text comes back as words a level designer can act
// on ("line 3, column 14: syntax error ..."), never as an exception, and what is accepted
// is shallow enough that copying, comparing or printing it cannot run out of stack.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nextstop {

// No file of the game nests anywhere near this deep.
inline constexpr int kMaxJsonDepth = 256;

enum class JsonFault {
    None,
    Syntax,  // not JSON at all
    Limit,   // JSON, but a number no double holds or nesting deeper than kMaxJsonDepth
};

// Parses `text` into `out`. Otherwise leaves `out` alone and says why in `error`: "line L,
// column C: ..." for a syntax error, "number out of range: 1e400", "nested deeper than 256
// levels".
JsonFault parseJson(std::string_view text, nlohmann::json& out, std::string& error);

// Reads and parses `file`; false with "cannot be read" or the reason as above.
bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// A value as a message shows it: compact JSON, at most 80 characters, without walking more
// of a large value than it shows.
std::string shortJson(const nlohmann::json& value);

// A text as a message shows it: at most 80 characters, cut where a character begins.
std::string shortText(std::string_view text);

}  // namespace nextstop
