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

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

fs::path binary() { return NEXTSTOP_BINARY; }

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Result {
    int code = -1;
    std::string out, err;
};

class ConsoleProcess : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::path(::testing::TempDir()) /
               ("nextstop-console-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes" / "scenes.json") << R"({"scenes": []})";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs nextstop with `args` and `input` on its standard input.
    Result run(const std::string& args, const std::string& input = "") {
        std::ofstream(dir_ / "input.txt") << input;
        std::string command = "'" + binary().string() + "' " + args + " < '" + (dir_ / "input.txt").string() +
                              "' 2> '" + (dir_ / "err.txt").string() + "'";
        Result r;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return r;
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
        int status = ::pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = readText(dir_ / "err.txt");
        return r;
    }
    Result script(const std::string& text) {
        std::ofstream(dir_ / "script.nss") << text;
        return run("--headless --data-dir '" + (dir_ / "data").string() + "' --scenes '" +
                   (dir_ / "scenes").string() + "' --script '" + (dir_ / "script.nss").string() + "'");
    }

    fs::path dir_;
};

TEST_F(ConsoleProcess, RunsAScriptOnAnEmptyWorldAndKeepsPreferences) {
    Result r = script("pref Score 5\npref Score\nframes 2\nexpect Time.frameCount 2\nexpect Scene.name \"\"\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "pref Score = 5\n");
    EXPECT_EQ(r.err, "");
    EXPECT_NE(readText(dir_ / "data" / "prefs.json").find("\"Score\""), std::string::npos);

    Result again = script("pref Score\n");
    EXPECT_EQ(again.out, "pref Score = 5\n") << "read back from the data folder";
}

TEST_F(ConsoleProcess, AFailedExpectExitsOneWithItsMessageOnStandardError) {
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
    const char* inErr;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.args; }
};

class ConsoleProcessStart : public ConsoleProcess, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ConsoleProcessStart, RefusesABadStartWithExitTwo) {
    std::ofstream(dir_ / "script.nss") << "quit\n";
    std::string args = GetParam().args;
    for (size_t at; (at = args.find("DIR")) != std::string::npos;) args.replace(at, 3, dir_.string());
    Result r = run(args);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find(GetParam().inErr), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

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
    Result version = run("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_NE(version.out.find(NEXTSTOP_VERSION), std::string::npos) << version.out;
    Result help = run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("--script"), std::string::npos);
}

TEST_F(ConsoleProcess, DrivesTheFixtureScenesFromFiles) {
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

}  // namespace
