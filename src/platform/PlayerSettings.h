#pragma once
// The player's settings file: what the options panel changes is saved at once, the whole file
// written atomically like the preferences; what the player or an old version left there is
// checked key by key when it is read. A value of the wrong kind or out of range, or a key the
// game does not know, is reported by name and ignored; the other keys are kept.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace nextstop {

class PlayerSettings {
public:
    // Merges `file` over the settings so far (a missing one is no fault). What was wrong comes
    // back, one line a key; a file that is no JSON object changes nothing.
    static std::vector<std::string> load(const std::filesystem::path& file);
    // Where set() saves; empty: nowhere (headless runs that were given no folder).
    static void use(std::filesystem::path file);
    static const std::filesystem::path& file();
    // Sets the value and saves the file at once; a failed write is logged and the value still
    // holds for this session.
    static void set(std::string_view key, nlohmann::json value);
    // Whether set() keeps what the file holds: there is none yet, or it is one JSON object.
    static bool keepsFile();
    // Takes the key out of the settings and the file, so the shipped value holds again.
    static void erase(std::string_view key);
    // Why `value` is not good for `key` ("" when it is, or the key is not one of the options).
    static std::string problem(std::string_view key, const nlohmann::json& value);
};

}  // namespace nextstop
