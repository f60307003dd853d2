// The shipped game played for a while by a random player (RandomPlayer), restarted now and
// then on its saved preferences. Any error the game logs, or an exception it lets through,
// ends the run with exit 1, the seed and the steps that led there; the sanitizer builds add
// their own reports. Warnings (a scene that is coming soon) are part of play.
//
//     nextstop_soak --seconds 60 --seed 1 --data-dir DIR

#include <chrono>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/PlayerPrefs.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "soak/RandomPlayer.h"

namespace fs = std::filesystem;
using namespace nextstop;

namespace {

// The game as a player starts it: flags as at process start, the saved preferences read
// afresh, the first listed scene.
struct Game {
    Game(const SceneLibrary& scenes, const fs::path& prefsFile) : prefs(prefsFile) {
        resetGlobalFlags();
        AudioListener::Reset();
        PlayerPrefs::Use(&prefs);
        world = std::make_unique<World>();
        scenes.install(*world);
        std::string error;
        if (!world->loadNow(scenes.sceneNames().front(), &error)) throw std::runtime_error(error);
    }
    ~Game() {
        world.reset();
        PlayerPrefs::Use(nullptr);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    PreferenceStore prefs;
    std::unique_ptr<World> world;
};

// The first error logged since the last look, or nothing.
std::string loggedError() {
    for (const std::string& line : Log::Take())
        if (line.starts_with("error: ")) return line;
    return {};
}

int failed(unsigned seed, const std::deque<std::string>& recent, const std::string& why) {
    std::cerr << "soak failed (seed " << seed << "): " << why << "\nlast steps:\n";
    for (const std::string& step : recent) std::cerr << "  " << step << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    unsigned seed = 1;
    std::string dataDir;
    CLI::App app{"Plays the shipped game at random for a while; fails on any logged error.", "nextstop_soak"};
    app.add_option("--seconds", seconds, "Wall time to play for")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the player's choices and of the game's");
    app.add_option("--data-dir", dataDir, "Folder for the saved preferences, emptied first")->required();
    CLI11_PARSE(app, argc, argv);

    // Warnings are part of play and errors are reported below with the steps that led there:
    // neither is echoed as it happens.
    static std::ostream nowhere(nullptr);
    Log::EchoTo(nowhere);
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    registerAllClasses();
    std::string error;
    const fs::path assets = NEXTSTOP_ASSETS_DIR;
    SceneLibrary scenes;
    if (!Settings::load(assets / "settings.json", false, error) || !scenes.open(assets / "scenes", error))
        return failed(seed, {}, error);
    Random::InitState(seed);
    RandomPlayer player(seed);

    std::deque<std::string> recent;  // the last steps, for the report
    int64_t steps = 0, frames = 0, starts = 1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    try {
        auto game = std::make_unique<Game>(scenes, fs::path(dataDir) / "prefs.json");
        while (std::chrono::steady_clock::now() < end) {
            RandomPlayer::Step step = player.act(*game->world);
            ++steps;
            frames += step.frames;
            recent.push_back(std::to_string(steps) + ": " + step.what + " (in " + game->world->sceneName() + ")");
            if (recent.size() > 20) recent.pop_front();
            if (const std::string line = loggedError(); !line.empty()) return failed(seed, recent, line);
            if (step.restart || game->world->services().quitRequested) {
                game.reset();
                player.restarted();
                game = std::make_unique<Game>(scenes, fs::path(dataDir) / "prefs.json");
                ++starts;
            }
        }
    } catch (const std::exception& e) {
        return failed(seed, recent, std::string("exception: ") + e.what());
    }
    if (const std::string line = loggedError(); !line.empty()) return failed(seed, recent, line);
    std::cout << "soak passed: seed " << seed << ", " << steps << " steps, " << frames << " frames, " << starts
              << " starts\n";
    return 0;
}
