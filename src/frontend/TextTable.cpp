/*
 * Holds one shared table of English and Chinese texts and answers lookups by key in the language
 * MainMenu's flags choose at that moment. load() fills a separate map through readFile() and swaps
 * it in once all files have passed, while add() and clear() change the live table. All three move
 * generation_ on, so a caller that keeps a text can tell when to fetch it again. Fetching and
 * formatting both end in the text() that takes a language, which falls back to missing().
 */
#include "frontend/TextTable.h"

#include <algorithm>
#include <map>
#include <vector>

#include "frontend/MainMenu.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"

namespace nextstop {

namespace {
struct Row {
    std::string english, chinese;
};

uint64_t generation_ = 1;  // moves on whenever a row may have changed

// std::less<> so a string_view finds a row without a copy.
std::map<std::string, Row, std::less<>>& rows() {
    // A local static is built on first use, so the table also exists for a caller that runs during
    // static initialisation.
    static std::map<std::string, Row, std::less<>> table;
    return table;
}

// A missing key shows as itself; the copies live here so the reference stays good.
const std::string& missing(std::string_view key) {
    // std::map leaves its nodes in place as it grows, and nothing is erased here, so references
    // handed out earlier survive later misses.
    static std::map<std::string, std::string, std::less<>> shown;
    auto it = shown.find(key);
    if (it == shown.end()) {
        it = shown.emplace(std::string(key), std::string(key)).first;
        Log::ErrorOnce("text table: no text \"" + std::string(key) + "\"");
    }
    return it->second;
}

// Adds one file's rows to `into` and stops at the first error. Rows read before the error stay in
// `into`, which load() then discards.
bool readFile(const std::filesystem::path& file, std::map<std::string, Row, std::less<>>& into,
              std::string& error) {
    const std::string name = file.filename().string();
    nlohmann::json doc;
    std::string why;
    if (!readJsonFile(file, doc, why)) {
        error = name + ": " + why;
        return false;
    }
    if (!doc.is_object()) {
        error = name + ": expected an object of texts by key, got " + shortJson(doc);
        return false;
    }
    for (auto& [key, row] : doc.items()) {
        const std::string at = name + ": \"" + key + "\": ";
        if (!row.is_object()) {
            error = at + "expected {\"en\": ..., \"zh\": ...}, got " + shortJson(row);
            return false;
        }
        // Language names are checked before completeness, so a mistyped "cn" is reported by name
        // and not as a missing "zh".
        for (auto& [lang, value] : row.items()) {
            if (lang != "en" && lang != "zh") {
                error = at + "unknown language \"" + lang + "\" (en or zh)";
                return false;
            }
            if (!value.is_string()) {
                error = at + "\"" + lang + "\": expected a text, got " + shortJson(value);
                return false;
            }
        }
        if (!row.contains("en") || !row.contains("zh")) {
            error = at + "needs both \"en\" and \"zh\"";
            return false;
        }
        // `into` already holds the rows of the files before this one, so a key shared by two files
        // is caught here.
        if (into.contains(key)) {
            error = at + "given twice";
            return false;
        }
        into[key] = {row["en"].get<std::string>(), row["zh"].get<std::string>()};
    }
    return true;
}
}  // namespace

bool TextTable::load(const std::filesystem::path& folder, std::string& error) {
    std::map<std::string, Row, std::less<>> fresh;
    std::error_code ec;
    // With the error code passed in, a missing folder gives false instead of an exception; the
    // empty map then replaces the table and the load succeeds.
    if (std::filesystem::is_directory(folder, ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());  // a key twice is named against the same file each time
        for (const auto& file : files)
            if (!readFile(file, fresh, error)) return false;
    }
    // Reached after every file has passed. The old rows are destroyed here, so references that
    // text() gave out to them must not be used afterwards.
    rows() = std::move(fresh);
    ++generation_;
    return true;
}

void TextTable::clear() {
    rows().clear();
    ++generation_;
}

uint64_t TextTable::generation() { return generation_; }

// Replaces a row that has the same key, where load() would reject the second one.
void TextTable::add(const std::string& key, std::string english, std::string chinese) {
    ++generation_;
    rows()[key] = {std::move(english), std::move(chinese)};
}

void TextTable::forEachText(const std::function<void(const std::string&)>& visit) {
    for (const auto& [key, row] : rows()) {
        visit(row.english);
        visit(row.chinese);
    }
}

bool TextTable::has(std::string_view key) { return rows().find(key) != rows().end(); }

Language TextTable::current() { return !MainMenu::english && MainMenu::chines ? Language::Chinese : Language::English; }

const std::string& TextTable::text(std::string_view key) { return text(key, current()); }

const std::string& TextTable::text(std::string_view key, Language language) {
    auto it = rows().find(key);
    if (it == rows().end()) return missing(key);
    return language == Language::Chinese ? it->second.chinese : it->second.english;
}

std::string TextTable::format(std::string_view key, std::initializer_list<std::string_view> args) {
    return format(key, current(), args);
}

namespace {
// A template because the arguments come as an initializer_list or a vector; the former has no
// operator[], hence begin() + n below.
template <class Args>
std::string fill(const std::string& pattern, const Args& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            // Accepts one or two digits between the braces: "{12}" has close - i = 3. "{}" and
            // "{name}" are copied as they stand, and the length limit keeps stoul within range.
            if (close != std::string::npos && close > i + 1 && close - i <= 3 &&
                std::all_of(pattern.begin() + i + 1, pattern.begin() + close, [](char c) { return c >= '0' && c <= '9'; })) {
                const size_t n = std::stoul(pattern.substr(i + 1, close - i - 1));
                // A number with no argument falls through and is copied: "{5}" stays "{5}" when
                // two arguments are given.
                if (n < args.size()) {
                    out += *(args.begin() + n);
                    // Jumps past the placeholder in the pattern, so braces inside an inserted
                    // argument are not expanded in turn.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}
}  // namespace

std::string TextTable::format(std::string_view key, Language language, std::initializer_list<std::string_view> args) {
    return fill(text(key, language), args);
}

// For arguments gathered at run time, in the language chosen now.
std::string TextTable::format(std::string_view key, const std::vector<std::string>& args) {
    return fill(text(key), args);
}

}  // namespace nextstop
