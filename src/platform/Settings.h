#pragma once
// The game's settings: outside addresses, the app's store identifier, window options. The
// game ships its defaults in assets/settings.json; a settings.json in the data folder
// overrides any of them. Values are texts, numbers or true/false.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nextstop {

class Settings {
public:
    // Merges the file's values over the current ones. A missing file is no error when
    // `optional`; a broken one changes nothing and says why in `error`.
    static bool load(const std::filesystem::path& file, bool optional, std::string& error);
    // "" when absent or not a text.
    static std::string text(std::string_view key);
    static bool flag(std::string_view key, bool otherwise = false);
    static double number(std::string_view key, double otherwise = 0);
    static bool has(std::string_view key);
    static void set(std::string_view key, nlohmann::json value);
    static void erase(std::string_view key);
    static void clear();
    // Rises with every change, so the window can follow the options without rereading
    // them each frame.
    static unsigned revision();
};

}  // namespace nextstop
