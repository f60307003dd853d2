// Drives the chosen bus off the road of a shipped level in sixteen compass headings from the
// start, every stop and every checkpoint's respawn point, each drive on the level freshly
// loaded as the game loads it, and reports how each one ended. Exit 1 when any drive fell
// below the ground or left it, 2 when the level cannot be played at all.
//
//     nextstop_drive_off --level Level1 --data-dir DIR [--bus N] [--seconds S]

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "drive_off/DriveTrial.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/PlayerPrefs.h"
#include "platform/Settings.h"
#include "platform/World.h"

namespace fs = std::filesystem;
using namespace nextstop;
using namespace nextstop::driveoff;

namespace {
constexpr int kHeadings = 16;

struct StartPoint {
    std::string name;
    Vector3 at;
};

// Where a player may be put on the road: the start, the stops, the respawn points.
std::vector<StartPoint> startPoints(const World& world, int bus) {
    std::vector<StartPoint> points;
    auto take = [&](const std::string& name) {
        const GameObject* o = world.Find(name);
        if (!o) return false;
        // A respawn point on the start drives the same drives again.
        for (const StartPoint& p : points)
            if (Vector3::Distance(p.at, o->position()) < 1.f) return true;
        points.push_back({name, o->position()});
        return true;
    };
    take("Start" + std::to_string(bus));
    for (int i = 0; take("Stop" + std::to_string(i)); ++i) {
    }
    for (int i = 0; take("CheckpointPoint" + std::to_string(i)); ++i) {
    }
    return points;
}

int cannotPlay(const std::string& why) {
    std::cerr << "nextstop_drive_off: " << why << '\n';
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string level, dataDir;
    int bus = 0;
    DriveLimits limits;
    CLI::App app{"Drives a level's bus off the road in every direction; fails when it falls out of the world.",
                 "nextstop_drive_off"};
    app.add_option("--level", level, "Scene of the level")->required();
    app.add_option("--data-dir", dataDir, "Folder for the saved preferences, emptied first")->required();
    app.add_option("--bus", bus, "The bus chosen in the showroom")->check(CLI::Range(0, 2));
    app.add_option("--seconds", limits.seconds, "Longest drive, game seconds")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    // The reasons are reported below; the game's own warnings (no sound) are not the test's.
    static std::ostream nowhere(nullptr);
    Log::EchoTo(nowhere);
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    PreferenceStore prefs(fs::path(dataDir) / "prefs.json");
    PlayerPrefs::Use(&prefs);
    PlayerPrefs::SetInt("CarColor", bus);

    registerAllClasses();
    std::string error;
    const fs::path assets = NEXTSTOP_ASSETS_DIR;
    SceneLibrary scenes;
    if (!Settings::load(assets / "settings.json", false, error) || !scenes.open(assets / "scenes", error))
        return cannotPlay(error);
    Random::InitState(1);
    World world;
    scenes.install(world);
    auto fresh = [&] {
        if (!world.loadNow(level, &error)) return false;
        world.Frame(1.f / 60.f);  // the HUD chooses the bus and puts the level into play
        return true;
    };
    if (!fresh()) return cannotPlay(error);
    if (!activeBus()) return cannotPlay(level + " has no bus to drive");
    const std::vector<StartPoint> points = startPoints(world, bus);

    std::cout << level << ", bus " << bus << ": " << kHeadings << " headings from " << points.size()
              << " points, at most " << limits.seconds << " s each\n";
    int fell = 0;
    for (const StartPoint& point : points) {
        std::printf("from %s (%.0f, %.0f):\n", point.name.c_str(), point.at.x, point.at.z);
        for (int h = 0; h < kHeadings; ++h) {
            if (!fresh()) return cannotPlay(error);
            const float heading = 360.f * h / kHeadings;
            const DriveEnd end = DriveTrial(world, limits).drive(point.at, heading);
            if (!end.staysInWorld()) ++fell;
            std::printf("  %5.1f deg: %s\n", heading, end.describe().c_str());
        }
    }
    if (fell) {
        std::cout << level << ": " << fell << " drives fell out of the world (FELL, LEFT above)\n";
        return 1;
    }
    std::cout << level << ": every drive stayed in the world\n";
    return 0;
}
