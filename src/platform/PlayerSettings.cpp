/*
 * Checks a player's settings file key by key, merges the good values into Settings and writes
 * later changes back. Loading takes its own path and writes nothing; set() and erase() change
 * Settings first and then the file named by use(). Both reread that file before writing, so
 * entries that load() ignored stay in it. The target path is one static shared by all calls.
 */
#include "platform/PlayerSettings.h"

#include <cmath>
#include <optional>

#include "platform/JsonFile.h"
#include "platform/KeyBindings.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Settings.h"

namespace nextstop {

namespace fs = std::filesystem;

namespace {
fs::path& target() {
    static fs::path f;
    return f;
}

std::string numberIn(const nlohmann::json& v, double least, double most, bool whole) {
    if (!v.is_number()) return "expected a number";
    const double x = v.get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. With
    // whole set, 1280.0 passes and 1280.5 does not.
    if (!(x >= least && x <= most) || (whole && std::floor(x) != x)) {
        return "expected " + std::string(whole ? "a whole number" : "a number") + " from " + shortJson(least) + " to " +
               shortJson(most) + ", got " + shortJson(v);
    }
    return {};
}

// The file as it is on disk, to keep what the player wrote beside the options.
nlohmann::json onDisk() {
    nlohmann::json doc;
    std::string why;
    std::error_code ec;
    // A missing, unreadable or non-object file counts as empty, so a set() that follows writes a
    // file with a single key; keepsFile() tells beforehand whether content would be lost.
    if (!fs::exists(target(), ec) || !readJsonFile(target(), doc, why) || !doc.is_object()) return nlohmann::json::object();
    return doc;
}

void save(const nlohmann::json& doc) {
    if (target().empty()) return;
    if (std::string failure = writeAtomically(target(), doc.dump(2) + "\n"); !failure.empty())
        Log::Error("settings not saved: " + failure);
}
}  // namespace

std::string PlayerSettings::problem(std::string_view key, const nlohmann::json& value) {
    if (key == "musicVolume" || key == "soundVolume") return numberIn(value, 0, 1, false);
    if (key == "windowWidth") return numberIn(value, 320, 16384, true);
    if (key == "windowHeight") return numberIn(value, 200, 16384, true);
    if (key == "maxFps") return numberIn(value, 0, 1000, false);
    if (key == "fullscreen" || key == "vsync" || key == "showFps")
        return value.is_boolean() ? std::string() : "expected true or false";
    if (key == "graphicsQuality") {
        for (const char* quality : {"low", "medium", "high"})
            if (value == quality) return {};
        return "expected \"low\", \"medium\" or \"high\", got " + shortJson(value);
    }
    for (const ActionInfo& a : KeyBindings::actions()) {
        if (key != a.setting) continue;
        if (!value.is_string()) return "expected the name of a key";
        if (KeyBindings::reserved(value.get<std::string>())) return "the key " + shortJson(value) + " cannot be bound";
        return {};
    }
    // Keys without a rule here, such as fontFile, pass; load() turns away unknown keys itself
    // before asking.
    return {};
}

std::vector<std::string> PlayerSettings::load(const fs::path& file) {
    std::vector<std::string> problems;
    std::error_code ec;
    if (!fs::exists(file, ec)) return problems;
    nlohmann::json doc;
    std::string why;
    if (!readJsonFile(file, doc, why) || !doc.is_object()) {
        problems.push_back(file.string() + ": " + (why.empty() ? "expected one JSON object of settings" : why) +
                           "; starting with the default settings");
        return problems;
    }
    auto known = [](const std::string& key) {
        if (Settings::has(key)) return true;  // a shipped setting, which the player may override
        for (const char* k : {"musicVolume", "soundVolume", "windowWidth", "windowHeight", "maxFps", "fullscreen",
                              "vsync", "showFps", "graphicsQuality", "fontFile", "browserCommand"})
            if (key == k) return true;
        for (const ActionInfo& a : KeyBindings::actions())
            if (key == a.setting) return true;
        return false;
    };
    // Good values are gathered first, so the duplicate check below can tell the bindings this file
    // set from the rest.
    nlohmann::json kept = nlohmann::json::object();
    for (auto& [key, value] : doc.items()) {
        std::string fault;
        if (!known(key))
            fault = "not a setting of the game";
        else if (!value.is_string() && !value.is_number() && !value.is_boolean())
            fault = "must be a text, a number or true/false";
        else
            fault = problem(key, value);
        if (fault.empty()) {
            kept[key] = value;
        } else {
            problems.push_back(file.string() + ": setting \"" + shortText(key) + "\": " + fault + "; ignored");
        }
    }
    // This must come before the duplicate check, which compares the bindings with the file's
    // values in effect.
    for (auto& [key, value] : kept.items()) Settings::set(key, value);
    // A key the file gives to two actions goes back to being only one of them: the action
    // read with it returns to its own key.
    for (const ActionInfo& a : KeyBindings::actions()) {
        if (!kept.contains(a.setting)) continue;
        const std::string key = KeyBindings::keyOf(a.action);
        for (const ActionInfo& b : KeyBindings::actions()) {
            if (b.action == a.action) continue;
            // If the file binds both X and Y to one key, X, earlier in actions(), is erased; by
            // Y's turn X has its own key again, so Y keeps the binding unless it clashes with that
            // or another action.
            if (!KeyBindings::sameKey(KeyBindings::keyOf(b.action), key)) continue;
            problems.push_back(file.string() + ": setting \"" + std::string(a.setting) + "\": the key \"" + key +
                               "\" is " + b.id + "'s too; ignored");
            // Settings alone changes here; the entry stays in the file, so an unchanged file gives
            // the same report next time.
            Settings::erase(a.setting);
            break;
        }
    }
    return problems;
}

void PlayerSettings::use(fs::path file) { target() = std::move(file); }

const fs::path& PlayerSettings::file() { return target(); }

void PlayerSettings::set(std::string_view key, nlohmann::json value) {
    // Settings gets the value before the move below gives it away.
    Settings::set(key, value);
    nlohmann::json doc = onDisk();
    doc[std::string(key)] = std::move(value);
    save(doc);
}

bool PlayerSettings::keepsFile() {
    std::error_code ec;
    // With no target or no file there is nothing a save could lose.
    if (target().empty() || !fs::exists(target(), ec)) return true;
    nlohmann::json doc;
    std::string why;
    return readJsonFile(target(), doc, why) && doc.is_object();
}

void PlayerSettings::erase(std::string_view key) {
    Settings::erase(key);
    nlohmann::json doc = onDisk();
    // An unreadable file reads as empty, so it has no such key and is left untouched rather than
    // overwritten.
    if (!doc.contains(std::string(key))) return;
    doc.erase(std::string(key));
    save(doc);
}

}  // namespace nextstop
