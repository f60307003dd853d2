// The graphics quality a machine gets at its first start, from the cores the picture may be
// drawn with and the renderer the window got, and the setting that holds it afterwards.

#include "desktop/GraphicsQuality.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "desktop/SettingsFollower.h"
#include "platform/Settings.h"

namespace nextstop {
namespace {

struct Machine {
    int cores;
    const char* renderer;
    GraphicsQuality expected;
};

TEST(GraphicsQualityTest, FirstStartChoiceFollowsTheCoresOfASoftwareRendererOnly) {
    // With a software renderer fewer than 4 cores give Low, 4 to 7 Medium and 8 or more High, so
    // the rows sit on both sides of each border. The Radeon row has LLVM in its name and one core,
    // yet gets High: that word alone does not make a renderer a software one. An empty name counts
    // as a graphics card too.
    const Machine machines[] = {
        {2, "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::Low},
        {1, "llvmpipe (LLVM 15.0.6, 128 bits)", GraphicsQuality::Low},
        {3, "softpipe", GraphicsQuality::Low},
        {4, "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::Medium},
        {7, "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::Medium},
        {8, "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::High},
        {15, "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::High},
        {2, "Apple Software Renderer", GraphicsQuality::Low},
        {2, "Microsoft Basic Render Driver", GraphicsQuality::Low},
        {2, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", GraphicsQuality::High},
        {1, "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", GraphicsQuality::High},
        {2, "", GraphicsQuality::High},
    };
    for (const Machine& m : machines)
        EXPECT_EQ(chooseGraphicsQuality(m.cores, m.renderer), m.expected) << m.cores << " cores, " << m.renderer;
}

// Sets or clears LP_NUM_THREADS, and pins the thread to some CPUs, for one scope.
class RenderingCoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied, because the tests change the variable and the pointer from getenv() may not
        // survive that.
        if (const char* old = std::getenv("LP_NUM_THREADS")) threads_ = old;
        ASSERT_EQ(sched_getaffinity(0, sizeof cpus_, &cpus_), 0);
    }
    // Runs after a failed or skipped body as well. The environment and the thread's CPU mask
    // outlast a test, so without this the next one would start with them changed.
    void TearDown() override {
        if (threads_)
            setenv("LP_NUM_THREADS", threads_->c_str(), 1);
        else
            unsetenv("LP_NUM_THREADS");
        sched_setaffinity(0, sizeof cpus_, &cpus_);
    }
    // Counts the mask saved in SetUp(), not the one in force, so the number stays the same after
    // pin().
    int allowed() const { return CPU_COUNT(&cpus_); }
    // The first `n` CPUs this process may use.
    void pin(int n) {
        cpu_set_t some;
        CPU_ZERO(&some);
        // CPU numbers may have gaps, so the saved mask is walked rather than taking 0 to n - 1.
        // With CPUs 1, 3 and 5 allowed, pin(2) takes 1 and 3.
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < n; ++cpu)
            if (CPU_ISSET(cpu, &cpus_)) {
                CPU_SET(cpu, &some);
                ++taken;
            }
        // A failed ASSERT returns from pin() only; the calling test goes on, marked as failed.
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    }

    std::optional<std::string> threads_;
    cpu_set_t cpus_;
};

TEST_F(RenderingCoresTest, AreTheCpusAllowedAndNoMoreThanTheSoftwareRendererIsGiven) {
    // With the variable gone the CPU mask alone decides the count.
    unsetenv("LP_NUM_THREADS");
    EXPECT_EQ(renderingCores(), allowed());
    // Pinning to two CPUs needs two of them, so the rest is skipped on a machine that allows only
    // one.
    if (allowed() < 2) GTEST_SKIP() << "one CPU here";
    pin(2);
    EXPECT_EQ(renderingCores(), 2) << "as under taskset -c 0,1";
    EXPECT_EQ(chooseGraphicsQuality(renderingCores(), "llvmpipe (LLVM 15.0.6, 256 bits)"), GraphicsQuality::Low);
    // The full mask comes back first, so that the cases below show the effect of the variable
    // alone.
    sched_setaffinity(0, sizeof cpus_, &cpus_);

    struct Threads {
        const char* value;
        int expected;
    };
    // The variable can lower the count but not raise it: with 8 CPUs allowed, "2" gives 2 and
    // "100000" gives 8. Zero still leaves one core, the drawing thread's own or not, and text that
    // is no number, an empty value or a negative one is ignored.
    const Threads cases[] = {{"2", std::min(2, allowed())}, {"0", 1}, {"100000", allowed()}, {"many", allowed()},
                             {"", allowed()}, {"-3", allowed()}};
    for (const Threads& c : cases) {
        setenv("LP_NUM_THREADS", c.value, 1);
        EXPECT_EQ(renderingCores(), c.expected) << "LP_NUM_THREADS=" << c.value;
    }
}

TEST(GraphicsQualitySettingTest, NamesAQualityOrIsReportedAndLeftOut) {
    Settings::clear();
    std::vector<std::string> problems;
    EXPECT_EQ(graphicsQualitySetting(problems), std::nullopt) << "none saved yet";
    for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High}) {
        Settings::set("graphicsQuality", nameOf(q));
        EXPECT_EQ(graphicsQualitySetting(problems), q) << nameOf(q);
    }
    // The good values share one list with the bad one below, so it must still be empty here for
    // the count of 1 to belong to "ultra".
    EXPECT_TRUE(problems.empty());
    Settings::set("graphicsQuality", "ultra");
    EXPECT_EQ(graphicsQualitySetting(problems), std::nullopt);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"graphicsQuality\""), std::string::npos) << problems[0];
    Settings::clear();
}

TEST(GraphicsQualitySettingTest, IsFollowedAsTheOptionsChangeItAndABadOneChangesNothing) {
    Settings::clear();
    GlWindow window;  // none open: the quality needs none
    FramePacer pacer(0);
    bool showFps = false;
    GraphicsQuality quality = GraphicsQuality::High;
    // The follower starts from the same quality as the local variable, so its first frame has
    // nothing to change.
    SettingsFollower follower({false, 1280, 720, true, std::nullopt, false, quality});
    follower.frame(window, pacer, 60, showFps, quality);
    EXPECT_EQ(quality, GraphicsQuality::High) << "nothing changed yet";
    Settings::set("graphicsQuality", "low");
    follower.frame(window, pacer, 60, showFps, quality);
    EXPECT_EQ(quality, GraphicsQuality::Low);
    // The quality is Low by now and not the High it started with, so keeping it can be told from
    // falling back to the first value.
    Settings::set("graphicsQuality", "shiny");
    follower.frame(window, pacer, 60, showFps, quality);
    EXPECT_EQ(quality, GraphicsQuality::Low);
    // A good value after a bad one is still taken up.
    Settings::set("graphicsQuality", "medium");
    follower.frame(window, pacer, 60, showFps, quality);
    EXPECT_EQ(quality, GraphicsQuality::Medium);
    Settings::clear();
}

}  // namespace
}  // namespace nextstop
