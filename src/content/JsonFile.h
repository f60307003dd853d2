#pragma once
// Reading the JSON files a game folder is made of (scenes, prefabs, lists). Errors come back
// as text a level designer can act on: "line 3, column 14: syntax error ...".

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nextstop {

// Parses `text`; on a syntax error returns false with "line L, column C: what went wrong".
bool parseJson(std::string_view text, nlohmann::json& out, std::string& error);

// Reads and parses `file`; false with "cannot be read" or the syntax error as above.
bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// A value as an error message shows it: compact JSON, cut short when long.
std::string shortJson(const nlohmann::json& value);

}  // namespace nextstop
