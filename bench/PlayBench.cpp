// Each shipped level and the free drive played through headless by the autopilot, as
// `nextstop --headless --scene LevelN --autoplay` plays it: frames of 1/60 s as fast as they go.
// The budget is 1000 s of game time per second of wall time. Every scene with a layout in the
// scenes folder is played, so a level is measured from the day its layout lands.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "console/PlayReport.h"
#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "platform/PlayerPrefs.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicle/Autopilot.h"

using namespace nextstop;
namespace fs = std::filesystem;

namespace {
void BM_HeadlessLevelPlay(benchmark::State& state, const std::string& level) {
    registerAllClasses();
    std::string error;
    if (!Settings::load(fs::path(NEXTSTOP_ASSETS_DIR) / "settings.json", false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const fs::path data = fs::temp_directory_path() / "nextstop-bench-play";
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetGlobalFlags();
        fs::remove_all(data);
        fs::create_directories(data);
        {
            PreferenceStore prefs(data / "prefs.json");
            PlayerPrefs::Use(&prefs);
            SceneLibrary scenes;
            if (!scenes.open(fs::path(NEXTSTOP_ASSETS_DIR) / "scenes", error)) {
                state.SkipWithError(error.c_str());
                PlayerPrefs::Use(nullptr);
                return;
            }
            World world;
            scenes.install(world);
            if (!world.loadNow(level, &error)) {
                state.SkipWithError(error.c_str());
                PlayerPrefs::Use(nullptr);
                return;
            }
            Autopilot::engage(world, true);
            std::ostringstream report;
            PlayReport play(world, report);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            const int code = play.play();
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
            gameSeconds += Time::time;
            if (code != 0) state.SkipWithError((level + " not completed: " + report.str()).c_str());
        }
        PlayerPrefs::Use(nullptr);
        state.ResumeTiming();
    }
    fs::remove_all(data);
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
// Career levels in their order, then the rest by name.
const bool kRegistered = [] {
    const std::regex career(R"(Level([0-9]+))");
    std::map<std::pair<int, std::string>, std::string> scenes;
    for (const auto& entry : fs::directory_iterator(fs::path(NEXTSTOP_ASSETS_DIR) / "scenes")) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".layout.json";
        if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
        const std::string scene = file.substr(0, file.size() - suffix.size());
        std::smatch m;
        const int number = std::regex_match(scene, m, career) ? std::stoi(m[1].str()) : 1000;
        scenes[{number, scene}] = scene;
    }
    for (const auto& [key, scene] : scenes)
        benchmark::RegisterBenchmark(("BM_HeadlessLevelPlay/" + scene).c_str(), BM_HeadlessLevelPlay, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    return true;
}();
}  // namespace
