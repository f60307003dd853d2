// `nextstop --map LEVEL FILE` as a designer runs it: with no display at all, a picture of the
// level's plan, or one line saying why not and no picture.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "content/LevelLayout.h"
#include "content/LevelMap.h"
#include "desktop/GlWindow.h"

namespace nextstop::testing {
namespace {

namespace fs = std::filesystem;

struct Result {
    int code = -1;
    std::string err;
};

class LevelMapProcess : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("nextstop-map-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // No display and no video driver asked for: a window could not open if it were tried.
    Result run(const std::string& args) {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" NEXTSTOP_BINARY "' " +
                                    args + " 2> '" + (dir_ / "err.txt").string() + "' > /dev/null";
        Result r;
        const int status = std::system(command.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(dir_ / "err.txt");
        std::ostringstream s;
        s << in.rdbuf();
        r.err = s.str();
        return r;
    }

    fs::path dir_;
};

TEST_F(LevelMapProcess, DrawsTheFirstLevelWithoutAWindow) {
    const fs::path png = dir_ / "Level1.png";
    const Result r = run("--map Level1 '" + png.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    Picture picture;
    std::string error;
    ASSERT_TRUE(readPng(png, picture, error)) << error;
    LevelLayout layout;
    ASSERT_TRUE(readLevelLayoutFile(fs::path(NEXTSTOP_ASSETS_DIR) / "scenes" / "Level1.layout.json", layout, error))
        << error;
    const LevelMap map(layout, "Level1");
    EXPECT_EQ(picture.width, map.width());
    EXPECT_EQ(picture.height, map.height());
    EXPECT_DOUBLE_EQ(map.pixelsPerMetre(), 2);
    // The title band carries its text: light letters on the dark band.
    int light = 0;
    for (int x = 0; x < 300; ++x)
        for (int y = 10; y < 50; ++y) light += picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4] > 200;
    EXPECT_GT(light, 100);
}

struct Refusal {
    const char* name;
    std::string args;  // FILE stands for a picture in the test's folder, SCENES for a scene list there
    int code;
    std::string said;
};

class MapRefusal : public LevelMapProcess, public ::testing::WithParamInterface<Refusal> {};

TEST_P(MapRefusal, SaysWhyInOneLineAndWritesNothing) {
    std::string args = GetParam().args;
    const fs::path png = dir_ / "map.png";
    if (const size_t at = args.find("FILE"); at != std::string::npos) args.replace(at, 4, "'" + png.string() + "'");
    // A level of its own that is listed and has no layout: the shipped levels gain theirs one by one.
    if (const size_t at = args.find("SCENES"); at != std::string::npos) {
        const fs::path scenes = dir_ / "scenes";
        fs::create_directories(scenes);
        std::ofstream(scenes / "scenes.json") << R"({"scenes": ["TruckSelection", "Planned"]})";
        args.replace(at, 6, "'" + scenes.string() + "'");
    }
    const Result r = run(args);
    EXPECT_EQ(r.code, GetParam().code) << r.err;
    EXPECT_NE(r.err.find(GetParam().said), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(png));
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapRefusal,
    ::testing::Values(
        Refusal{"unknownLevel", "--map NoSuchLevel FILE", 1, "--map: no level named \"NoSuchLevel\" in "},
        Refusal{"handMadeScene", "--map TruckSelection FILE", 1, "not a level made from a layout"},
        Refusal{"listedWithoutLayout", "--scenes SCENES --map Planned FILE", 1, "\"Planned\" has no layout yet"},
        Refusal{"unwritableFile", "--map Level1 /nonexistent-folder/map.png", 1, "its folder does not exist"},
        Refusal{"withAScreenshot", "--map Level1 FILE --screenshot x.png", 2, "--map draws the plan and quits"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nextstop::testing
