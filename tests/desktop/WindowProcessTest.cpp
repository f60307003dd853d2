// The game in its window, as a player starts it: pictures of the first level drawn offscreen
// and checked where the HUD, the bus and the sky should be, and the plain refusal to start
// where there is no display.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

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

    // `env` goes before the command: variables to set or `-u NAME` to unset.
    Result run(const std::string& env, const std::string& args) {
        const std::string command = "env " + env + " '" NEXTSTOP_BINARY "' --data-dir '" + (dir_ / "data").string() +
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
    Picture screenshot(const std::string& script, int frames = 20) {
        std::ofstream(dir_ / "setup.nss") << script;
        const fs::path png = dir_ / "shot.png";
        Result r = run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                       "--scene Level1 --size 1280x720 --frames " + std::to_string(frames) + " --screenshot '" +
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

TEST_F(WindowProcess, WithoutADisplaySaysSoAndPointsAtHeadless) {
    Result r = run("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--scene Level1");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(WindowProcess, RefusesABadWindowSize) {
    Result r = run("SDL_VIDEODRIVER=offscreen", "--size 12by7");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--size"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace nextstop::testing
