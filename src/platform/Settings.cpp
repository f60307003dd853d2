/*
 * Keeps one process-wide JSON object of settings with a change counter beside it. A load merges
 * key by key over what is already there, so a later file wins only for the keys it names. The
 * getters check the stored type and fall back instead of converting between kinds. A merge, set,
 * erase or clear raises the counter, which tells a poller to read again.
 */
#include "platform/Settings.h"

#include "platform/JsonFile.h"

namespace nextstop {

namespace {
nlohmann::json& values() {
    static nlohmann::json v = nlohmann::json::object();
    return v;
}
unsigned changes = 0;
}  // namespace

bool Settings::load(const std::filesystem::path& file, bool optional, std::string& error) {
    std::error_code ec;
    // Only a plain "not there" is passed over quietly; if the check itself fails, ec is set and
    // the read below is still tried.
    if (optional && !std::filesystem::exists(file, ec) && !ec) return true;
    nlohmann::json doc;
    std::string why;
    if (!readJsonFile(file, doc, why)) {
        error = file.string() + ": " + why;
        return false;
    }
    if (!doc.is_object()) {
        error = file.string() + ": expected one JSON object of settings";
        return false;
    }
    // Checked in a pass of its own before anything is merged, so a bad value late in the file
    // leaves the settings untouched.
    for (auto& [key, value] : doc.items()) {
        if (!value.is_string() && !value.is_number() && !value.is_boolean()) {
            error = file.string() + ": setting \"" + key + "\" must be a text, a number or true/false";
            return false;
        }
    }
    for (auto& [key, value] : doc.items()) values()[key] = value;
    ++changes;
    return true;
}

std::string Settings::text(std::string_view key) {
    auto it = values().find(std::string(key));
    return it != values().end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Settings::flag(std::string_view key, bool otherwise) {
    auto it = values().find(std::string(key));
    return it != values().end() && it->is_boolean() ? it->get<bool>() : otherwise;
}

// A stored whole number 3 comes back as 3.0, but the text "3" gives `otherwise`.
double Settings::number(std::string_view key, double otherwise) {
    auto it = values().find(std::string(key));
    return it != values().end() && it->is_number() ? it->get<double>() : otherwise;
}

bool Settings::has(std::string_view key) { return values().contains(std::string(key)); }

void Settings::set(std::string_view key, nlohmann::json value) {
    values()[std::string(key)] = std::move(value);
    ++changes;
}

// Counts as a change even when the key was absent.
void Settings::erase(std::string_view key) {
    values().erase(std::string(key));
    ++changes;
}

void Settings::clear() {
    values() = nlohmann::json::object();
    ++changes;
}

unsigned Settings::revision() { return changes; }

}  // namespace nextstop
