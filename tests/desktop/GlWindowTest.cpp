/*
 * Opens small hidden windows on SDL's offscreen video driver, paints them with plain clears and
 * checks the colours and the row order of the picture read back. The window tests skip themselves
 * where no window can be opened, so a machine without OpenGL does not fail them. The PNG tests
 * write and read pictures in a scratch folder named after the process, and each removes that
 * folder at its end. The display test swaps environment variables in nested scopes and checks when
 * a reason for having no display is given.
 */
#include "desktop/GlWindow.h"
#include "desktop/GraphicsQuality.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace nextstop {
namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer getenv() returns may stop being valid once
        // setenv() or unsetenv() changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not there before, which is not the same as set
        // to an empty string, so it is removed again.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

std::filesystem::path scratch(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("nextstop-glwindow-" + std::to_string(getpid()));
    // Made on each call, so a test still gets its folder after another one has removed it.
    std::filesystem::create_directories(dir);
    return dir / name;
}

class GlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.width = 64;
        options.height = 48;
        options.hidden = true;
        std::string error;
        // A skip in SetUp() keeps the test body from running, so the bodies can count on an open
        // window.
        if (!window.open(options, error)) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
    }

    GlWindow window;
};

TEST_F(GlWindowTest, ReadsBackTheFrameTopRowFirst) {
    int width = 0, height = 0;
    // The checks go by the drawable size, which can differ from the 64 by 48 asked for.
    window.drawableSize(width, height);
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    // glClear() is cut to the scissor box while the scissor test is on, so it is off for the clear
    // of the whole window.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The top quarter in another colour, to see which way up the rows come.
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts y from the bottom. With a height of 48 the box starts at 36 and is 12 rows
    // high, which is the top quarter.
    glScissor(0, height - height / 4, width, height / 4);
    glClearColor(1, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    Picture picture = window.readPixels();
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    ASSERT_EQ(picture.rgba.size(), static_cast<size_t>(width * height * 4));
    // Four bytes a pixel with the top row first: in a picture 64 wide, pixel (32, 0) starts at
    // byte 128.
    auto pixel = [&](int x, int y) { return &picture.rgba[(static_cast<size_t>(y) * width + x) * 4]; };
    const uint8_t* top = pixel(width / 2, 0);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[1], 255);
    EXPECT_EQ(top[2], 0);
    const uint8_t* bottom = pixel(width - 1, height - 1);
    // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153; the tolerance of 1 leaves room for the driver's
    // rounding.
    EXPECT_NEAR(bottom[0], 51, 1);
    EXPECT_NEAR(bottom[1], 102, 1);
    EXPECT_NEAR(bottom[2], 153, 1);
    EXPECT_EQ(bottom[3], 255);
}

// High quality smooths edges with samples the window is made with, on a graphics card only:
// on the CPU they cost half the frame rate. The picture read back is the resolved one.
TEST(GlWindowSamplesTest, AMultisampledWindowOnAGraphicsCardHasItsSamplesAndReadsBack) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const int asked : {0, 4}) {
        SCOPED_TRACE(asked);
        GlWindow window;
        WindowOptions options;
        options.width = 64;
        options.height = 48;
        options.hidden = true;
        options.multisamples = asked;
        std::string error;
        if (!window.open(options, error)) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
        ASSERT_FALSE(window.renderer().empty());
        // The condition is the whole of "asked and not software": asking 0 gives 1, asking 4 gives
        // 4 on a card and 1 on a software renderer.
        EXPECT_EQ(window.multisamples(), asked && !softwareRenderer(window.renderer()) ? asked : 1)
            << window.renderer();
        glClearColor(0.2f, 0.4f, 0.6f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const Picture picture = window.readPixels();
        // One colour a pixel whatever the number of samples, so the size is the same for both
        // rounds.
        ASSERT_EQ(picture.rgba.size(), 64u * 48u * 4u);
        EXPECT_NEAR(picture.rgba[0], 51, 1);
        EXPECT_NEAR(picture.rgba[2], 153, 1);
    }
}

TEST(PngTest, WrittenPictureReadsBackTheSame) {
    Picture picture{5, 3, {}};
    // The values stay within a byte (14 * 17 = 238) and differ from pixel to pixel. Alpha runs
    // from 100 to 114, so a file that dropped or flattened it would show, and 5 by 3 would show
    // swapped sides.
    for (int i = 0; i < 5 * 3; ++i)
        picture.rgba.insert(picture.rgba.end(), {static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i),
                                                 static_cast<uint8_t>(i % 2 * 200), static_cast<uint8_t>(100 + i)});
    std::string error;
    auto file = scratch("round-trip.png");
    ASSERT_TRUE(writePng(file, picture, error)) << error;
    Picture back;
    ASSERT_TRUE(readPng(file, back, error)) << error;
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, picture.rgba);
    std::filesystem::remove_all(file.parent_path());
}

TEST(PngTest, FailuresNameTheFile) {
    std::string error;
    Picture picture;
    auto missing = scratch("missing.png");
    EXPECT_FALSE(readPng(missing, picture, error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;

    auto notPng = scratch("not-a-picture.png");
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // readPng() opens it.
    std::ofstream(notPng) << "hello";
    EXPECT_FALSE(readPng(notPng, picture, error));
    EXPECT_NE(error.find(notPng.string()), std::string::npos) << error;

    Picture one{1, 1, {1, 2, 3, 4}};
    auto nowhere = scratch("no-such-folder") / "x.png";
    EXPECT_FALSE(writePng(nowhere, one, error));
    EXPECT_NE(error.find(nowhere.string()), std::string::npos) << error;

    Picture broken{2, 2, {1, 2, 3, 4}};  // fewer pixels than its size says
    // Two by two pixels need 16 bytes and there are 4. The write has to fail without leaving a
    // file behind.
    EXPECT_FALSE(writePng(scratch("broken.png"), broken, error));
    EXPECT_FALSE(std::filesystem::exists(scratch("broken.png")));
    std::filesystem::remove_all(notPng.parent_path());
}

TEST(WhyNoDisplayTest, PointsAtHeadlessOnlyWhenThereIsNowhereToDraw) {
    // Cleared for the whole test. A block below that sets one of them puts it back to cleared when
    // it ends.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    {
        // Cleared here too, since the window tests set this variable and leave it set.
        ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
        std::string why = GlWindow::whyNoDisplay();
        EXPECT_NE(why.find("--headless"), std::string::npos) << why;
    }
    {
        ScopedEnv driver("SDL_VIDEODRIVER", "x11");
        EXPECT_NE(GlWindow::whyNoDisplay(), "") << "x11 still needs a display";
    }
    {
        ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
        EXPECT_EQ(GlWindow::whyNoDisplay(), "");
    }
    {
        // A display alone is enough when no driver is named; the next block shows the same for
        // Wayland.
        ScopedEnv driver("SDL_VIDEODRIVER", nullptr), x("DISPLAY", ":7");
        EXPECT_EQ(GlWindow::whyNoDisplay(), "");
    }
    {
        ScopedEnv driver("SDL_VIDEODRIVER", nullptr), w("WAYLAND_DISPLAY", "wayland-0");
        EXPECT_EQ(GlWindow::whyNoDisplay(), "");
    }
}

}  // namespace
}  // namespace nextstop
