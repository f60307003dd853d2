// The `nextstop` executable: the game in a window, or headless with a console script.
//
//     nextstop [--scene NAME] [--fullscreen] [--size WxH] [--show-fps] [--max-fps N]
//              [--screenshot FILE --frames N] [--frames N] [--script FILE] [--autoplay]
//     nextstop --headless [--data-dir DIR] [--scenes DIR] [--scene NAME] --script FILE|-
//     nextstop --headless [--data-dir DIR] [--scenes DIR] --scene NAME --autoplay
//     nextstop [--scenes DIR] --map LEVEL FILE.png
//
// Exit codes headless: 0 at the end of the script or at `quit`, 1 when an `expect` fails or a
// scene the game asked for cannot be loaded, 2 on a bad line (a `load` that fails too); with
// --autoplay and no script, 0 when the level is completed, 1 when it fails. In a window: 0 when
// the game ends, 1 when the window cannot be made (no display, no font). Either way 1 when the
// start scene cannot be built, 2 on a bad start (arguments, scene folder, a start scene not
// listed or not built yet, script). Warnings and errors of the log go to standard error as
// they happen; --verbose adds its info lines. --map draws the level's plan without a window:
// 0 when the picture is written, 1 when not (a level not listed or not made from a layout, a
// broken layout, a file that cannot be written), 2 on bad arguments.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "console/Console.h"
#include "console/PlayReport.h"
#include "console/ProbeBehaviour.h"
#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "desktop/AnalyticsFile.h"
#include "desktop/DesktopGame.h"
#include "desktop/DesktopSettings.h"
#include "desktop/GameFolders.h"
#include "desktop/LevelMapFile.h"
#include "desktop/NetworkProbe.h"
#include "desktop/SystemBrowser.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/PlayerPrefs.h"
#include "platform/PlayerSettings.h"
#include "platform/Settings.h"
#include "platform/Reflection.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "vehicle/Autopilot.h"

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
    bool autoplay = false;
    std::optional<unsigned> seed;  // of the random choices; a new one each run when absent
    // The window's.
    bool fullscreen = false;
    std::string size;
    std::string screenshot;
    int frames = 60;
    bool framesGiven = false;      // without --screenshot, the window closes after them
    std::optional<double> maxFps;  // --max-fps over the "maxFps" setting
    bool showFps = false;
    bool verbose = false;
    std::vector<std::string> map;  // LEVEL FILE
};

// The system's entropy, mixed with the clock in case the device gives the same every time.
unsigned freshSeed() {
    std::random_device device;
    const auto ticks = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    return device() ^ ticks;
}

int fail(const std::string& message, int code = kBadStart) {
    std::cerr << "nextstop: " << message << '\n';
    return code;
}

// Something the player should mend, which the game works around.
void warn(const std::string& message) { std::cerr << "nextstop: " << message << '\n'; }

bool readFile(const std::string& file, std::string& text) {
    std::ifstream in(file);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// "1280x720" into its two numbers; false unless both are sane window sizes.
bool parseSize(const std::string& text, int& width, int& height) {
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    return width >= kMinWindowWidth && height >= kMinWindowHeight && width <= kMaxWindowSide &&
           height <= kMaxWindowSide;
}

int playInWindow(World& world, const Options& o) {
    DesktopOptions d;
    if (o.size.empty()) {
        std::vector<std::string> problems;
        const WindowSize size = windowSizeSetting(problems);
        for (const auto& problem : problems) warn(problem);
        d.window.width = size.width;
        d.window.height = size.height;
    } else if (!parseSize(o.size, d.window.width, d.window.height)) {
        return fail("--size wants WIDTHxHEIGHT, like 1280x720, got \"" + o.size + "\"");
    }
    d.window.fullscreen = o.fullscreen || Settings::flag("fullscreen");
    d.window.vsync = Settings::flag("vsync", true);
    d.showFps = o.showFps || Settings::flag("showFps");
    d.screenshotFile = o.screenshot;
    d.screenshotFrames = o.frames;
    if (o.screenshot.empty() && o.framesGiven) d.frames = o.frames;
    std::vector<std::string> problems;
    d.maxFps = o.maxFps ? o.maxFps : maxFpsSetting(problems);
    for (const auto& problem : problems) warn(problem);
    if (!o.script.empty() && !readFile(o.script, d.startScript)) return fail("cannot read script " + o.script);
    return DesktopGame(world, std::move(d)).run();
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

fs::path scenesFolder(const Options& o) {
    return o.scenesDir.empty() ? GameFolders::ofThisGame().assets / "scenes" : fs::path(o.scenesDir);
}

// The plan of a level made from a layout, as a picture; the settings are read for the font.
int drawMap(const Options& o) {
    std::string error;
    if (!Settings::load(GameFolders::ofThisGame().assets / "settings.json", false, error)) return fail(error);
    for (const std::string& problem : loadPlayerSettings(configSettingsFile())) warn(problem);
    SceneLibrary scenes;
    if (!scenes.open(scenesFolder(o), error)) return fail(error);
    std::string warning;
    const bool written = writeLevelMap(scenes, o.map[0], o.map[1], error, warning);
    if (!warning.empty()) warn(warning);
    return written ? 0 : fail("--map: " + error, 1);
}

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

    // The shipped settings first, then the player's own: the config folder's, then the data
    // folder's, which tests use. A broken file in the config folder is the player's to mend;
    // the game says where and starts without it.
    std::string settingsError;
    Log::Info("game files in " + GameFolders::ofThisGame().assets.string());
    if (!Settings::load(GameFolders::ofThisGame().assets / "settings.json", false, settingsError))
        return fail(settingsError);
    // What the options change is saved where it was read: the config folder's file in a
    // window, the data folder's headless.
    if (!o.headless) {
        for (const std::string& problem : loadPlayerSettings(configSettingsFile())) warn(problem);
        PlayerSettings::use(configSettingsFile());
    } else {
        PlayerSettings::use(dataDir / "settings.json");
    }
    if (!Settings::load(dataDir / "settings.json", true, settingsError)) return fail(settingsError);

    SceneLibrary scenes;
    std::string error;
    if (!scenes.open(scenesFolder(o), error)) return fail(error);

    // Every run hears its own horns and sees its own walkers, unless asked to repeat one.
    const unsigned seed = o.seed ? *o.seed : freshSeed();
    Random::InitState(seed);
    Log::Info("random seed " + std::to_string(seed));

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
    // A start scene there but broken is the game's failure, like one it asks for later.
    if (!start.empty() && !world.loadNow(start, &error)) return fail(error, world.sceneAvailable(start) ? 1 : kBadStart);
    if (o.autoplay) Autopilot::engage(world, true);
    if (o.headless && o.script.empty()) return PlayReport(world, std::cout).play();
    return o.headless ? runConsole(world, o.script) : playInWindow(world, o);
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
    app.add_option("--script", o.script,
                   "Console script to run, - for standard input (in a window: run before the first frame)");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    app.add_option("--size", o.size, "Window size, WIDTHxHEIGHT")->default_str("1280x720");
    app.add_option("--screenshot", o.screenshot, "Draw --frames frames, save the last as a PNG file, quit");
    CLI::Option* frames =
        app.add_option("--frames", o.frames, "Frames to draw before the screenshot, or before the window closes")
            ->default_val(60)
            ->check(CLI::Range(1, 100000));
    app.add_option("--max-fps", o.maxFps,
                   "Most frames a second the window draws, 0 for no cap (default: the \"maxFps\" setting, else "
                   "the display's rate)")
        ->check(CLI::Range(0.0, kMaxFpsSetting));
    app.add_flag("--show-fps", o.showFps, "Show the frame rate");
    app.add_flag("--autoplay", o.autoplay,
                 "The autopilot drives; headless without --script it plays the level and reports");
    app.add_option("--seed", o.seed, "Seed of the random choices (horns, walkers), to repeat a run; default: a new one each run");
    app.add_flag("--verbose", o.verbose, "Also write the log's info lines to standard error, not only its warnings and errors");
    app.add_option("--map", o.map, "Draw the plan of a level made from a layout as a PNG file, and quit")
        ->expected(2)
        ->option_text("LEVEL FILE");
    app.set_version_flag("--version", NEXTSTOP_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : kBadStart;
    }
    o.framesGiven = frames->count() > 0;

    Log::EchoInfo(o.verbose);
    if (!o.map.empty()) {
        if (o.headless || o.autoplay || !o.script.empty() || !o.screenshot.empty())
            return fail("--map draws the plan and quits; leave out --headless, --autoplay, --script and --screenshot");
        return drawMap(o);
    }
    if (o.headless) {
        if (o.script.empty() && !o.autoplay)
            return fail("--headless needs --script FILE (or - for standard input), or --autoplay");
        if (!o.screenshot.empty()) return fail("--screenshot needs the window; leave out --headless");
    } else if (o.script == "-") {
        return fail("in a window the console opens with the backquote key; --script - is for --headless");
    }
    return play(o);
}
