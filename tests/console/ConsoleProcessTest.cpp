// Runs the real `nextstop` executable: argument handling, exit codes, which stream gets what,
// and preferences reaching the data folder.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// NEXTSTOP_BINARY has to be a macro the build defines as the path of the executable under test.
fs::path binary() { return NEXTSTOP_BINARY; }

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same to the caller.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Result {
    // Stays -1 when the process could not be started. The tests expect 0, 1 or 2, so such a run
    // cannot pass for a real exit.
    int code = -1;
    std::string out, err;
};

class ConsoleProcess : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for tests within one program.
        dir_ = fs::path(::testing::TempDir()) /
               ("nextstop-console-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a process reads it. The list is empty, which lets a run start with no scene at all.
        std::ofstream(dir_ / "scenes" / "scenes.json") << R"({"scenes": []})";
    }
    void TearDown() override {
        // With an error code passed in, a folder that cannot be removed does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs nextstop with `args` and `input` on its standard input.
    Result run(const std::string& args, const std::string& input = "") {
        std::ofstream(dir_ / "input.txt") << input;
        // popen hands back one stream, standard output, so standard error goes to a file and is
        // read afterwards. The paths added here are quoted, but `args` goes in as it is: callers
        // quote their own paths.
        std::string command = "'" + binary().string() + "' " + args + " < '" + (dir_ / "input.txt").string() +
                              "' 2> '" + (dir_ / "err.txt").string() + "'";
        Result r;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return r;
        char buf[4096];
        // Reads to the end of the output before pclose, so the child is not left waiting on a full
        // pipe. Appending by count keeps zero bytes and needs no terminator.
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
        int status = ::pclose(pipe);
        // pclose returns a wait status, not an exit code; the macros take the code out, and an
        // ending that was no normal exit becomes -1.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = readText(dir_ / "err.txt");
        return r;
    }
    // Calls within one test share the same data folder, so what one process saves the next can
    // read. The script file is overwritten by each call.
    Result script(const std::string& text) {
        std::ofstream(dir_ / "script.nss") << text;
        return run("--headless --data-dir '" + (dir_ / "data").string() + "' --scenes '" +
                   (dir_ / "scenes").string() + "' --script '" + (dir_ / "script.nss").string() + "'");
    }

    fs::path dir_;
};

TEST_F(ConsoleProcess, RunsAScriptOnAnEmptyWorldAndKeepsPreferences) {
    // Setting a preference and a passing expect print nothing, so the bare `pref Score` gives the
    // one line of output. Scene.name is empty because the scene list is.
    Result r = script("pref Score 5\npref Score\nframes 2\nexpect Time.frameCount 2\nexpect Scene.name \"\"\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "pref Score = 5\n");
    EXPECT_EQ(r.err, "");
    EXPECT_NE(readText(dir_ / "data" / "prefs.json").find("\"Score\""), std::string::npos);

    // The second process shares nothing with the first but its folders, so the 5 can only have
    // come from the saved file.
    Result again = script("pref Score\n");
    EXPECT_EQ(again.out, "pref Score = 5\n") << "read back from the data folder";
}

TEST_F(ConsoleProcess, AFailedExpectExitsOneWithItsMessageOnStandardError) {
    // The same `get` stands before and after the failing line; a single printed line shows that
    // the run stopped between them.
    Result r = script("get Time.timeScale\nexpect Time.timeScale 0\nget Time.timeScale\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "Time.timeScale = 1\n");
    EXPECT_EQ(r.err, "expect failed at line 2: Time.timeScale = 1, wanted 0\n");
}

TEST_F(ConsoleProcess, ABadLineExitsTwo) {
    Result r = script("frames 1\nfly 3\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "line 2: unknown command \"fly\"\n");
}

TEST_F(ConsoleProcess, ReadsStandardInputForADash) {
    Result r = run("--headless --data-dir '" + (dir_ / "data").string() + "' --scenes '" + (dir_ / "scenes").string() +
                       "' --script -",
                   "frames 3\nget Time.frameCount\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Time.frameCount = 3\n");
}

struct StartCase {
    const char* args;  // DIR stands for the test's folder
    // A part of standard error, not the whole of it.
    const char* inErr;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.args; }
};

class ConsoleProcessStart : public ConsoleProcess, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ConsoleProcessStart, RefusesABadStartWithExitTwo) {
    // The script itself is valid and quits at once, so a start that was wrongly accepted would
    // exit 0 and fail the test.
    std::ofstream(dir_ / "script.nss") << "quit\n";
    std::string args = GetParam().args;
    // Replaces one DIR a turn until none is left; the first case holds three.
    for (size_t at; (at = args.find("DIR")) != std::string::npos;) args.replace(at, 3, dir_.string());
    Result r = run(args);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find(GetParam().inErr), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// The missing scenes folder is matched by the program's prefix alone, since the rest of that
// message is left open. The last case needs no data or scenes folder, as its options are already
// refused.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ConsoleProcessStart,
    ::testing::Values(
        StartCase{"--headless --data-dir DIR/data --scenes DIR/scenes --scene Nowhere --script DIR/script.nss",
                  "no scene named \"Nowhere\""},
        StartCase{"--headless --data-dir DIR/data --scenes DIR/nonexistent --script DIR/script.nss", "nextstop: "},
        StartCase{"--headless --data-dir DIR/data --scenes DIR/scenes --script DIR/nonexistent.nss",
                  "cannot read script"},
        StartCase{"--headless --data-dir DIR/data --scenes DIR/scenes", "--headless needs --script"},
        StartCase{"--headless --speed 3 --script DIR/script.nss", "--speed"}));

TEST_F(ConsoleProcess, AnswersVersionAndHelp) {
    // Neither option is given a script, a data folder or scenes, so both must answer before any of
    // those are asked for.
    Result version = run("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_NE(version.out.find(NEXTSTOP_VERSION), std::string::npos) << version.out;
    Result help = run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("--script"), std::string::npos);
}

TEST_F(ConsoleProcess, DrivesTheFixtureScenesFromFiles) {
    // The first line proves that --scene chose the start. The last expect is meant to fail: its
    // message shows the time scale at 0, which tells that the press reached the button in the
    // loaded scene.
    std::ofstream(dir_ / "script.nss") << "expect Scene.name \"Second\"\n"
                                          "load Fixture\n"
                                          "frames 1\n"
                                          "press PauseButton\n"
                                          "expect Time.timeScale 1\n";
    Result r = run("--headless --data-dir '" + (dir_ / "data").string() + "' --scenes '" NEXTSTOP_FIXTURES_DIR
                   "/scenes' --scene Second --script '" + (dir_ / "script.nss").string() + "'");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.err, "expect failed at line 5: Time.timeScale = 0, wanted 1\n");
}

// Scene, prefab and layout files holding a number no double holds: a script's `load` of one
// is a bad line naming the file that holds it (a prefab's own file), and the run stops there.
TEST_F(ConsoleProcess, HostileScenesAreRefusedNamingTheFileThatHoldsTheFault) {
    // The message gains a step for each file passed through: for Placed it names the scene file,
    // the object "Bus" in it, then the prefab file where the number stands.
    const std::pair<const char*, const char*> cases[] = {
        {"Huge", "line 2: cannot load scene \"Huge\": Huge.json: number out of range: 1e400\n"},
        {"Placed", "line 2: cannot load scene \"Placed\": Placed.json: object \"Bus\": prefabs/Bus.json: number out of range: 1e400\n"},
        {"Level", "line 2: cannot load scene \"Level\": Level.layout.json: number out of range: 1e400\n"},
    };
    for (const auto& [scene, line] : cases) {
        std::ofstream(dir_ / "script.nss", std::ios::trunc)
            << "expect Scene.name \"Start\"\nload " << scene << "\nframes 1\nget Scene.name\n";
        Result r = run("--headless --data-dir '" + (dir_ / "data").string() + "' --scenes '" NEXTSTOP_FIXTURES_DIR
                       "/hostile' --script '" + (dir_ / "script.nss").string() + "'");
        EXPECT_EQ(r.code, 2) << scene << "\n" << r.err;
        // The script ends in a `get` that would print the scene's name, so empty output shows that
        // the run stopped at the load.
        EXPECT_EQ(r.out, "") << scene;
        EXPECT_NE(r.err.find(line), std::string::npos) << scene << "\n" << r.err;
    }
}

// The game's own scenes with level 1's layout broken, as a designer's slip would leave it,
// and level 5 still coming soon.
class BrokenLevelProcess : public ConsoleProcess {
protected:
    void SetUp() override {
        ConsoleProcess::SetUp();
        // Works on a copy, so breaking level 1 and removing level 5 leave the assets alone. The
        // base SetUp must come first, because it clears and makes the folder copied into.
        fs::copy(fs::path(NEXTSTOP_ASSETS_DIR) / "scenes", dir_ / "game", fs::copy_options::recursive);
        // This is valid JSON with a road but no countdown, and "countdown" is what the failure
        // messages must name.
        std::ofstream(dir_ / "game" / "Level1.layout.json", std::ios::trunc)
            << R"({"layout": 1, "road": {"width": 14, "points": [[0, 0], [0, 100]]}})";
        // Level 5 not built yet, whether or not the game ships it by now.
        fs::remove(dir_ / "game" / "Level5.layout.json");
    }
    // `args` goes in ahead of --script and may be empty; the startScene case uses it to pass
    // --scene. The seed is fixed, so runs do not differ by chance.
    Result play(const std::string& args, const std::string& text) {
        std::ofstream(dir_ / "script.nss") << text;
        return run("--headless --seed 1 --data-dir '" + (dir_ / "data").string() + "' --scenes '" +
                   (dir_ / "game").string() + "' " + args + " --script '" + (dir_ / "script.nss").string() + "'");
    }
};

constexpr const char* kToLevels = "run 4.1\npress PlayButton\npress SelectButton\npress CareerButton\nframes 1\n";
constexpr const char* kBroken = "cannot load scene \"Level1\": Level1.layout.json: ";

struct BrokenCase {
    const char* name;
    const char* args;
    std::string script;
    int code;
    // Lines standard error holds, each from its start; a failure's only up to the problem,
    // which names "countdown".
    std::vector<std::string> errLines;
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenLevelRuns : public BrokenLevelProcess, public ::testing::WithParamInterface<BrokenCase> {};

// The reason reaches standard error as it happens and again as the run's last word; a level
// coming soon is still only a warning.
TEST_P(BrokenLevelRuns, EndWithTheReasonOnStandardError) {
    const BrokenCase& c = GetParam();
    Result r = play(c.args, c.script);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.out, "");
    for (const std::string& line : c.errLines) {
        // The newline put before both texts makes a match start at the beginning of a line, the
        // first line included. It also makes `at` the line's own offset in r.err: a match on the
        // first line gives 0.
        const size_t at = ("\n" + r.err).find("\n" + line);
        ASSERT_NE(at, std::string::npos) << "no line " << line << " in:\n" << r.err;
        if (c.code != 0) {
            EXPECT_NE(r.err.find("countdown", at), std::string::npos) << r.err;
        }
    }
}

// The same broken level ends in different codes. As a script's `load` it is a bad line, 2; reached
// through a button or as the start scene it is a failed run, 1. The coming-soon level exits 0 and
// the game stays on TruckSelection.
INSTANTIATE_TEST_SUITE_P(
    Runs, BrokenLevelRuns,
    ::testing::Values(
        BrokenCase{"levelButton", "", std::string(kToLevels) + "press Level1Button\nrun 3.2\nget Scene.name\n", 1,
                   {std::string("nextstop: error: ") + kBroken, std::string("line 7: ") + kBroken}},
        BrokenCase{"loadLine", "", "frames 1\nload Level1\nframes 1\nget Scene.name\n", 2,
                   {std::string("line 2: ") + kBroken}},
        BrokenCase{"startScene", "--scene Level1", "get Scene.name\n", 1, {std::string("nextstop: ") + kBroken}},
        BrokenCase{"comingSoon", "",
                   std::string(kToLevels) + "call LevelSelection.Level5\nrun 3.2\nexpect Scene.name \"TruckSelection\"\n", 0,
                   {"nextstop: warning: LoadScene: \"Level5\" is coming soon\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
