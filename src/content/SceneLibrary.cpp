/*
 * Opens a game folder, remembers which scenes it lists and which of those can be built, and turns
 * a scene name into staged objects on request. open must succeed first, since build, available and
 * install work from the members it fills. build sends a scene's own file straight to the scene
 * reader, while a layout is first expanded into a scene document in memory, so both end in the
 * same reader.
 */
#include "content/SceneLibrary.h"

#include <algorithm>

#include "content/LevelBuilder.h"
#include "content/LevelLayout.h"
#include "content/SceneFile.h"
#include "frontend/TextTable.h"
#include "platform/AssetCatalog.h"
#include "platform/JsonFile.h"
#include "platform/PlainName.h"
#include "platform/World.h"

namespace nextstop {

namespace {

// A career level's number, "7" of "Level7"; nothing for any other scene.
std::string routeOf(const std::string& scene) {
    // rfind with position 0 looks only at the start of the name, so this is a prefix check.
    // "Level12" gives "12", while "Level07", "Level" and "Level7b" give an empty text.
    const std::string digits = scene.rfind("Level", 0) == 0 ? scene.substr(5) : "";
    const bool number = !digits.empty() && digits[0] != '0' &&
                        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    return number ? digits : "";
}

// The error_code overloads report a path that cannot be examined as no file instead of throwing.
bool hasSceneFile(const std::filesystem::path& dir, const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / (name + ".json"), ec) ||
           std::filesystem::is_regular_file(dir / (name + ".layout.json"), ec);
}

// Appends to names as it goes, so a failure part way leaves the earlier entries in it; open passes
// a local list and drops it on failure.
bool readSceneList(const std::filesystem::path& dir, std::vector<std::string>& names, std::string& error) {
    nlohmann::json doc;
    std::string why;
    if (!readJsonFile(dir / "scenes.json", doc, why)) {
        error = "scenes.json: " + why;
        return false;
    }
    auto fail = [&](const std::string& message) {
        error = "scenes.json: " + message;
        return false;
    };
    if (!doc.is_object()) return fail("expected an object {\"scenes\": [...]}, got " + shortJson(doc));
    for (auto& [key, value] : doc.items())
        if (key != "scenes") return fail("unknown key \"" + key + "\"");
    auto list = doc.find("scenes");
    if (list == doc.end()) return fail("missing \"scenes\"");
    if (!list->is_array()) return fail("\"scenes\": expected a list of scene names, got " + shortJson(*list));
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        const std::string at = "\"scenes\": element " + std::to_string(i) + ": ";
        // The names become parts of file paths later, so only plain ones pass.
        if (!entry.is_string() || !isPlainName(entry.get<std::string>()))
            return fail(at + "expected a scene name, got " + shortJson(entry));
        const std::string name = entry.get<std::string>();
        if (std::find(names.begin(), names.end(), name) != names.end())
            return fail(at + "scene \"" + name + "\" is listed twice");
        names.push_back(name);
    }
    return true;
}

}  // namespace

// Works on a local list until every load has succeeded; dir_, the scene lists and prefabs_ change
// only after the last check, so a failed open leaves these members as they were.
bool SceneLibrary::open(const std::filesystem::path& dir, std::string& error) {
    std::vector<std::string> names;
    if (!readSceneList(dir, names, error)) return false;
    std::error_code ec;
    if (const auto catalog = dir / "catalog.json"; std::filesystem::exists(catalog, ec)) {
        // Read here rather than by the catalogue itself so that its messages name the file
        // as the others do, with line and column.
        nlohmann::json doc;
        std::string why;
        if (!readJsonFile(catalog, doc, why)) {
            error = "catalog.json: " + why;
            return false;
        }
        if (!AssetCatalog::loadJson(doc, "catalog.json", error)) return false;
    }
    // Our own texts travel with the scenes that show them.
    if (std::string why; !TextTable::load(dir / "strings", why)) {
        error = "strings/" + why;
        return false;
    }
    dir_ = dir;
    availableScenes_.clear();
    // This loop has to run before names is moved into scenes_ below. Availability is fixed here: a
    // file added to the folder later counts only after another open.
    for (const auto& name : names)
        if (hasSceneFile(dir, name)) availableScenes_.push_back(name);
    scenes_ = std::move(names);
    prefabs_ = PrefabLibrary(dir / "prefabs");
    return true;
}

bool SceneLibrary::available(const std::string& name) const {
    return std::find(availableScenes_.begin(), availableScenes_.end(), name) != availableScenes_.end();
}

bool SceneLibrary::build(World& world, const std::string& name,
                         std::vector<std::unique_ptr<GameObject>>& out, std::string& error) const {
    // An unlisted name fails even when a file for it exists.
    if (std::find(scenes_.begin(), scenes_.end(), name) == scenes_.end()) {
        error = "no scene named \"" + name + "\" in scenes.json";
        return false;
    }
    if (!available(name)) {
        error = "scene \"" + name + "\" is listed but not available yet: there is no " + name + ".json or " + name +
                ".layout.json";
        return false;
    }
    const auto file = dir_ / (name + ".json");
    std::error_code ec;
    // NAME.json wins when both files exist.
    if (std::filesystem::exists(file, ec)) return readSceneFile(world, file, prefabs_, out, error);
    const auto layoutFile = dir_ / (name + ".layout.json");
    LevelLayout layout;
    if (!readLevelLayoutFile(layoutFile, layout, error)) return false;
    // The expanded document is a temporary that lives until readSceneJson returns, which is as
    // long as the reader needs it. For "Level7" the messages carry "Level7.layout.json" and the
    // route passed is "7".
    return readSceneJson(world, layoutFile.filename().string(), buildLevelScene(layout, routeOf(name)), prefabs_, out,
                         error);
}

// Both callbacks capture copies, so opening another folder with this library does not change what
// they answer until install runs again.
void SceneLibrary::install(World& world) const {
    world.setSceneList(scenes_);
    world.setSceneAvailability([names = availableScenes_](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    });
    world.setSceneBuilder([library = *this](World& w, const std::string& name,
                                            std::vector<std::unique_ptr<GameObject>>& out,
                                            std::string& error) { return library.build(w, name, out, error); });
}

}  // namespace nextstop
