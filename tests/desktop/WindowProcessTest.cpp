// The game in its window, as a player starts it: pictures of the front end and of the first
// level drawn offscreen and checked where the menus, the HUD, the bus and the sky should be,
// a respawn bought behind a video, frames held to the cap, and the plain refusal to start
// where there is no display.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "desktop/GlWindow.h"

namespace nextstop::testing {
namespace {

namespace fs = std::filesystem;

struct Result {
    int code = -1;
    std::string err;
};

struct Rgb {
    float r, g, b;
};

class WindowProcess : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("nextstop-window-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // `env` goes before the command: variables to set or `-u NAME` to unset. The player's
    // settings are the test's own unless `env` gives another folder.
    Result run(const std::string& env, const std::string& args) {
        const std::string config = env.find("XDG_CONFIG_HOME=") == std::string::npos
                                       ? " XDG_CONFIG_HOME='" + (dir_ / "config").string() + "'"
                                       : "";
        const std::string command = "env " + env + config + " '" NEXTSTOP_BINARY "' --data-dir '" + (dir_ / "data").string() +
                                    "' " + args + " 2> '" + (dir_ / "err.txt").string() + "' > /dev/null";
        Result r;
        const int status = std::system(command.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(dir_ / "err.txt");
        std::ostringstream s;
        s << in.rdbuf();
        r.err = s.str();
        return r;
    }

    // A picture of the first level after `frames` frames, with `script` run before them.
    Picture screenshot(const std::string& script, int frames = 20) { return picture("--scene Level1", script, frames); }
    // The same for the game started as a player starts it, on its first scene.
    Picture startScreenshot(const std::string& script, int frames) { return picture("", script, frames); }

    Picture picture(const std::string& scene, const std::string& script, int frames) {
        std::ofstream(dir_ / "setup.nss") << script;
        const fs::path png = dir_ / "shot.png";
        Result r = run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                       scene + " --size 1280x720 --frames " + std::to_string(frames) + " --screenshot '" +
                           png.string() + "' --script '" + (dir_ / "setup.nss").string() + "'");
        Picture p;
        std::string error;
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(readPng(png, p, error)) << error;
        return p;
    }

    fs::path dir_;
};

// Average colour of a canvas rectangle (the picture is the 1280x720 canvas itself).
Rgb average(const Picture& p, int x0, int y0, int w, int h) {
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = y0; y < y0 + h && y < p.height; ++y)
        for (int x = x0; x < x0 + w && x < p.width; ++x, ++n)
            for (int c = 0; c < 3; ++c) sum[c] += p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + c] / 255.0;
    if (n == 0) return {0, 0, 0};
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n)};
}

// Pixels in a rectangle near white: glyphs of a label.
int brightPixels(const Picture& p, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            if (px[0] > 200 && px[1] > 200 && px[2] > 200) ++n;
        }
    return n;
}

// Pixels whose colour is close to `want` within `tolerance` per channel.
int pixelsLike(const Picture& p, int x0, int y0, int w, int h, Rgb want, float tolerance) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            if (std::abs(px[0] / 255.f - want.r) < tolerance && std::abs(px[1] / 255.f - want.g) < tolerance &&
                std::abs(px[2] / 255.f - want.b) < tolerance)
                ++n;
        }
    return n;
}

TEST_F(WindowProcess, FirstLevelShowsTheBusOnTheRoadUnderTheHud) {
    const Picture p = screenshot("");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);

    // Sky over the houses on the left, below the top bar.
    const Rgb sky = average(p, 200, 100, 80, 20);
    EXPECT_GT(sky.b, sky.r) << "sky should be blue";
    EXPECT_GT(sky.b, 0.6f);
    // The yellow bus fills much of the middle of the chase view.
    EXPECT_GT(pixelsLike(p, 440, 300, 400, 250, {0.95f, 0.72f, 0.1f}, 0.25f), 8000);
    // Grey asphalt below the bus.
    EXPECT_GT(pixelsLike(p, 300, 600, 200, 100, {0.22f, 0.22f, 0.24f}, 0.12f), 500);
    // The HUD: the timer's dark box with its yellow digits at the top centre, the green gas
    // pedal at the bottom right with its white label.
    EXPECT_GT(pixelsLike(p, 540, 12, 200, 64, {1.f, 0.9f, 0.3f}, 0.2f), 100) << "timer digits";
    const Rgb gas = average(p, 1155, 530, 30, 20);
    EXPECT_GT(gas.g, gas.r + 0.2f) << "gas pedal";
    EXPECT_GT(brightPixels(p, 1155, 560, 110, 120), 100) << "gas pedal label";
}

// Started without a scene, the game opens on the front end: after the loading screen, the main
// menu's card with its title and green play button, over the showroom hall seen through Cam0.
TEST_F(WindowProcess, GameOpensOnTheMainMenuOverTheShowroom) {
    const Picture loading = startScreenshot("", 2);
    EXPECT_LT(pixelsLike(loading, 80, 240, 360, 70, {0.15f, 0.62f, 0.28f}, 0.1f), 100) << "no menu while loading";

    const Picture p = startScreenshot("run 4.1\n", 2);
    EXPECT_GT(pixelsLike(p, 90, 70, 340, 60, {1.f, 0.8f, 0.16f}, 0.15f), 1500) << "title";
    const Rgb play = average(p, 90, 240, 40, 20);
    EXPECT_GT(play.g, play.r + 0.3f) << "play button";
    EXPECT_GT(brightPixels(p, 150, 250, 260, 50), 300) << "play label";
    // The hall's lit windows, drawn by the 3D renderer behind the interface.
    const Rgb window = average(p, 572, 142, 30, 30);  // one pane, clear of the bars
    EXPECT_GT(window.b, 0.8f);
    EXPECT_GT(window.g, 0.8f);
}

// The mode labels the code sets 0.2 s into mode selection, here while frames are drawn, show
// as glyphs in either language, and the card around them keeps its colour.
TEST_F(WindowProcess, ModeLabelsDrawInChineseAfterTheLanguageSwitch) {
    const std::string toModes = "press PlayButton\npress SelectButton\nrun 0.1\n";
    const Picture english = startScreenshot("run 4.1\n" + toModes, 30);
    const Picture chinese = startScreenshot("run 4.1\npress LanguageButton\npress ChineseButton\n" + toModes, 30);
    const int inEnglish = brightPixels(english, 215, 350, 400, 70);
    const int inChinese = brightPixels(chinese, 215, 350, 400, 70);
    EXPECT_GT(inEnglish, 300);
    EXPECT_GT(inChinese, 300);
    EXPECT_NE(inEnglish, inChinese);
    const Rgb card = average(chinese, 220, 230, 60, 40);
    EXPECT_GT(card.b, card.r + 0.3f) << "the career card stays blue";
}

// The same labels in English and in Chinese draw glyphs, not boxes or nothing: each word alone
// in the timer box covers a fair share of it, and the two pictures differ there.
TEST_F(WindowProcess, HudTextsDrawInEnglishAndChinese) {
    const Picture english = screenshot("set @TimerText.text \"PAUSE\"\nset @Countdown.TimeHandler.enabled false\n", 3);
    const Picture chinese = screenshot("set @TimerText.text \"暂停中\"\nset @Countdown.TimeHandler.enabled false\n", 3);
    const int inEnglish = pixelsLike(english, 540, 12, 200, 64, {1.f, 0.9f, 0.3f}, 0.2f);
    const int inChinese = pixelsLike(chinese, 540, 12, 200, 64, {1.f, 0.9f, 0.3f}, 0.2f);
    EXPECT_GT(inEnglish, 150);
    EXPECT_GT(inChinese, 150);
    int differing = 0;
    for (size_t i = 0; i < english.rgba.size() && i < chinese.rgba.size(); i += 4) {
        const size_t pixel = i / 4;
        const int x = static_cast<int>(pixel % 1280), y = static_cast<int>(pixel / 1280);
        if (x >= 540 && x < 740 && y >= 12 && y < 76 && english.rgba[i] != chinese.rgba[i]) ++differing;
    }
    EXPECT_GT(differing, 100);
}

// A respawn bought with less of the bar left than the video lasts: the level waits behind the
// video, so the bus is back on the road with no fail panel over it.
TEST_F(WindowProcess, RespawnBoughtLateBringsTheBusBackWithoutAFailPanel) {
    const std::string crash = "frames 60\nset @Bus0.position [0, 2, 0]\nframes 5\n";
    const Picture declined = screenshot(crash + "press DeclineButton\n", 2);
    const Picture bought = screenshot(crash + "set @FillBar.fill 0.9\npress RespawnButton\n", 400);
    // The dark red strip below the fail panel's buttons.
    auto failPanel = [](const Picture& p) { return pixelsLike(p, 365, 465, 540, 20, {0.26f, 0.1f, 0.12f}, 0.06f); };
    EXPECT_GT(failPanel(declined), 8000) << "how the fail panel looks";
    EXPECT_LT(failPanel(bought), 100);
    EXPECT_GT(pixelsLike(bought, 300, 600, 200, 100, {0.22f, 0.22f, 0.24f}, 0.12f), 500) << "asphalt below the bus";
}

// The offscreen driver presents nothing and waits for no screen, as an X server that ignores
// vsync: the frames are still held to the cap. 30 frames at 10 a second are 29 waits of 100 ms
// after the first; drawn as fast as they go they take half that, start-up included.
TEST_F(WindowProcess, FramesAreHeldToTheCapWhereNothingWaitsForTheScreen) {
    const auto start = std::chrono::steady_clock::now();
    const Result r = run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", "--frames 30 --max-fps 10");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_GE(took.count(), 2.9);
}

TEST_F(WindowProcess, WithoutADisplaySaysSoAndPointsAtHeadless) {
    Result r = run("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--scene Level1");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// A player's own settings file with a typo, or with a size no window has: the game says where
// and opens at the default size, and the file stays as the player wrote it.
TEST_F(WindowProcess, StartsOnTheDefaultsPastABrokenPlayerSettingsFile) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    for (const Case& c : {Case{R"({"vsync": tru})", "nextstop/settings.json: line 1, column 14: syntax error"},
                          Case{R"({"windowWidth": -5, "windowHeight": 1e300})", "\"windowHeight\": expected a whole"}}) {
        SCOPED_TRACE(c.text);
        const fs::path config = dir_ / "config";
        fs::create_directories(config / "nextstop");
        std::ofstream(config / "nextstop" / "settings.json") << c.text;
        const fs::path png = dir_ / "shot.png";
        Result r = run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME='" + config.string() + "'",
                       "--frames 1 --screenshot '" + png.string() + "'");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        Picture p;
        std::string error;
        ASSERT_TRUE(readPng(png, p, error)) << error;
        EXPECT_EQ(p.width, 1280);
        EXPECT_EQ(p.height, 720);
        std::ifstream in(config / "nextstop" / "settings.json");
        std::ostringstream kept;
        kept << in.rdbuf();
        EXPECT_EQ(kept.str(), c.text);
    }
}

// The first start on two cores of the software renderer picks Low and saves it beside what
// the player has; a quality saved holds, and a file the player broke is left as it is.
TEST_F(WindowProcess, FirstStartChoosesTheGraphicsQualityOnce) {
    struct Case {
        const char* file;  // nullptr: none yet
        const char* after;
    };
    const Case cases[] = {
        {nullptr, R"({"graphicsQuality":"low"})"},
        {R"({"vsync": false})", R"({"graphicsQuality":"low","vsync":false})"},
        {R"({"graphicsQuality": "high"})", R"({"graphicsQuality":"high"})"},
        {R"({"vsync": tru})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no settings file");
        const fs::path file = dir_ / "config" / "nextstop" / "settings.json";
        fs::remove_all(dir_ / "config");
        fs::create_directories(file.parent_path());
        if (c.file) std::ofstream(file) << c.file;
        Result r = run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2", "--frames 2");
        EXPECT_EQ(r.code, 0) << r.err;
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        if (c.after)
            EXPECT_EQ(nlohmann::json::parse(text.str(), nullptr, false), nlohmann::json::parse(c.after));
        else
            EXPECT_EQ(text.str(), c.file);
    }
}

TEST_F(WindowProcess, RefusesABadWindowSize) {
    Result r = run("SDL_VIDEODRIVER=offscreen", "--size 12by7");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--size"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace nextstop::testing
