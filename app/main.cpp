// The `nextstop` executable. For now there is no window: headless it runs a console script
// against the scenes; without --headless it runs the same console on standard input.
//
//     nextstop --headless --data-dir DIR --scenes DIR --scene NAME --script FILE|-
//
// Exit codes: 0 at the end of the script or at `quit`, 1 when an `expect` fails, 2 on a bad
// line or a bad start (arguments, scene folder, start scene, unreadable script).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "console/Console.h"
#include "console/ProbeBehaviour.h"
#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "desktop/AnalyticsFile.h"
#include "desktop/NetworkProbe.h"
#include "desktop/SystemBrowser.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Settings.h"
#include "platform/Reflection.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace fs = std::filesystem;
using namespace nextstop;

namespace {
constexpr int kBadStart = 2;

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string scene;
    std::string scenesDir;
    std::string script;
};

int fail(const std::string& message) {
    std::cerr << "nextstop: " << message << '\n';
    return kBadStart;
}

int runConsole(World& world, const std::string& script) {
    Console console(world, std::cout);
    int code = 0;
    if (script == "-") {
        code = console.run(std::cin);
    } else {
        std::ifstream in(script);
        if (!in) return fail("cannot read script " + script);
        code = console.run(in);
    }
    // Diagnostics go to standard error; standard output holds only what the queries print.
    if (code != 0) std::cerr << console.diagnostic() << '\n';
    return code;
}

// Game code reaches preferences through the PlayerPrefs facade while the store lives.
class PrefsInUse {
public:
    explicit PrefsInUse(PreferenceStore& store) { PlayerPrefs::Use(&store); }
    ~PrefsInUse() { PlayerPrefs::Use(nullptr); }
    PrefsInUse(const PrefsInUse&) = delete;
    PrefsInUse& operator=(const PrefsInUse&) = delete;
};

int play(const Options& o) {
    fs::path dataDir = o.dataDir.empty() ? DefaultDataDir() : fs::path(o.dataDir);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return fail("cannot make the data folder " + dataDir.string() + ": " + ec.message());
    PreferenceStore prefs(dataDir / "prefs.json");
    PrefsInUse prefsInUse(prefs);

    registerAllClasses();
    // Not in the class registry yet: the console's fixture scenes place it.
    TypeRegistry::add<ProbeBehaviour>("ProbeBehaviour");

    // The shipped settings first, then the player's own overrides.
    std::string settingsError;
    if (!Settings::load(fs::path(NEXTSTOP_ASSETS_DIR) / "settings.json", false, settingsError) ||
        !Settings::load(dataDir / "settings.json", true, settingsError))
        return fail(settingsError);

    SceneLibrary scenes;
    std::string error;
    fs::path scenesDir = o.scenesDir.empty() ? fs::path(NEXTSTOP_ASSETS_DIR) / "scenes" : fs::path(o.scenesDir);
    if (!scenes.open(scenesDir, error)) return fail(error);

    // Made after the preferences, so objects that save on their way out still can.
    World world;
    scenes.install(world);
    // A player's session talks to the real system; scripts keep the recording services the
    // console reads.
    if (!o.headless) {
        Services& services = world.services();
        services.analytics = std::make_unique<AnalyticsFile>(dataDir / "analytics.jsonl");
        std::string opener = Settings::text("browserCommand");
        services.browser = std::make_unique<SystemBrowser>(opener.empty() ? "xdg-open" : opener);
        services.network = std::make_unique<NetworkProbe>();
    }
    // Without any scene the console still runs, on an empty world.
    std::string start = o.scene;
    if (start.empty() && !scenes.sceneNames().empty()) start = scenes.sceneNames().front();
    if (!start.empty() && !world.loadNow(start, &error)) return fail(error);
    return runConsole(world, o.script);
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Next Stop, a bus-driving game.", "nextstop"};
    app.add_flag("--headless", o.headless, "Run without a window, driven by a console script");
    app.add_option("--data-dir", o.dataDir, "Folder of the saved preferences")
        ->default_str(DefaultDataDir().string());
    app.add_option("--scene", o.scene, "Scene to start in (default: the first one listed)");
    app.add_option("--scenes", o.scenesDir, "Folder of scene files (default: the game's own)");
    app.add_option("--script", o.script, "Console script to run, - for standard input");
    app.set_version_flag("--version", NEXTSTOP_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : kBadStart;
    }

    if (o.headless) {
        Log::SetEcho(false);
        if (o.script.empty()) return fail("--headless needs --script FILE (or - for standard input)");
    } else {
        if (o.script.empty()) o.script = "-";
        std::cerr << "nextstop: no window yet; running the console on standard input (see --help)\n";
    }
    return play(o);
}
