// Each shipped level (every scene of scenes.json with its file or layout, the front end aside)
// built and loaded as the game does it: built, the layout expanded into the scene document
// (or the scene file read); loaded, that document made into the running world up to its
// first frame, prefabs read from their files. The budget is 0.3 s for each.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/ClassRegistry.h"
#include "content/LevelBuilder.h"
#include "content/LevelLayout.h"
#include "content/PrefabLibrary.h"
#include "content/SceneFile.h"
#include "content/SceneLibrary.h"
#include "platform/JsonFile.h"
#include "platform/PlayerPrefs.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "state/LevelNames.h"

using namespace nextstop;
namespace fs = std::filesystem;

namespace {

const fs::path& scenesDir() {
    static const fs::path dir = fs::path(NEXTSTOP_ASSETS_DIR) / "scenes";
    return dir;
}

bool levelDocument(const std::string& level, nlohmann::json& doc, std::string& error) {
    if (const fs::path file = scenesDir() / (level + ".json"); fs::exists(file)) return readJsonFile(file, doc, error);
    LevelLayout layout;
    if (!readLevelLayoutFile(scenesDir() / (level + ".layout.json"), layout, error)) return false;
    doc = buildLevelScene(layout);
    return true;
}

void BM_LevelBuild(benchmark::State& state, const std::string& level) {
    std::string error;
    nlohmann::json doc;
    for (auto _ : state) {
        if (!levelDocument(level, doc, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Freeing the document is not part of building it.
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(doc["objects"].size());
        doc = nlohmann::json();
        state.ResumeTiming();
    }
}

void BM_LevelLoad(benchmark::State& state, const std::string& level) {
    std::string error;
    nlohmann::json doc;
    registerAllClasses();
    SceneLibrary scenes;  // opened for the clip and material catalogue the scenes name
    if (!levelDocument(level, doc, error) || !Settings::load(fs::path(NEXTSTOP_ASSETS_DIR) / "settings.json", false, error) ||
        !scenes.open(scenesDir(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const PrefabLibrary prefabs(scenesDir() / "prefabs");
    PlayerPrefs::Use(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        resetGlobalFlags();
        auto world = std::make_unique<World>();
        world->setSceneList({level});
        world->setSceneBuilder([&](World& w, const std::string& name, std::vector<std::unique_ptr<GameObject>>& out,
                                   std::string& why) { return readSceneJson(w, name, doc, prefabs, out, why); });
        state.ResumeTiming();
        if (!world->loadNow(level, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        world->Frame(1.f / 60.f);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

// One pair of benchmarks per level the scenes folder holds now, so a new level is measured too.
// Registered before main, so only files are read here: the game's registries are not made yet.
const bool registered = [] {
    nlohmann::json list;
    std::string error;
    if (!readJsonFile(scenesDir() / "scenes.json", list, error) || !list["scenes"].is_array()) return false;
    for (const auto& entry : list["scenes"]) {
        const std::string name = entry.is_string() ? entry.get<std::string>() : "";
        if (name.empty() || name == kFrontEndScene) continue;
        if (!fs::exists(scenesDir() / (name + ".json")) && !fs::exists(scenesDir() / (name + ".layout.json"))) continue;
        benchmark::RegisterBenchmark(("BM_LevelBuild/" + name).c_str(), BM_LevelBuild, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LevelLoad/" + name).c_str(), BM_LevelLoad, name)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
