#pragma once
// Our own texts, English and Chinese, by the key a scene or a class names them with. The
// texts the game's classes set themselves stay where those classes set them. Shown in the
// chosen language as the language flags give it: English unless Chinese alone is chosen.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nextstop {

enum class Language { English, Chinese };

class TextTable {
public:
    // Reads every .json file in `folder`, each {"key": {"en": "...", "zh": "..."}, ...}, into
    // a fresh table. A key given twice, a language missing or a text that is no string fails
    // with the file and the key named, leaving the table as it was. No folder is an empty
    // table.
    static bool load(const std::filesystem::path& folder, std::string& error);
    // Empties the table: tests start from nothing, or add their own rows.
    static void clear();
    static void add(const std::string& key, std::string english, std::string chinese);
    static bool has(std::string_view key);
    // Moves on with every change of the rows, so a text shown from them knows when to look again.
    static uint64_t generation();

    // The language the flags choose now.
    static Language current();
    // The key's text in the chosen language. A key the table lacks shows as itself and is
    // logged once, so a missing row is seen and never crashes.
    static const std::string& text(std::string_view key);
    static const std::string& text(std::string_view key, Language language);
    // The text with {0}, {1}, ... replaced by the arguments in order; other braces stay.
    static std::string format(std::string_view key, std::initializer_list<std::string_view> args);
    static std::string format(std::string_view key, Language language,
                              std::initializer_list<std::string_view> args);
    static std::string format(std::string_view key, const std::vector<std::string>& args);
    // Calls `visit` with every text of the table, both languages: what the font must be able to draw.
    static void forEachText(const std::function<void(const std::string&)>& visit);
};

}  // namespace nextstop
