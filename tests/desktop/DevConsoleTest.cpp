/*
 * Types command lines into a console and checks what its scroll-back then holds: the echoed line,
 * followed by the answer or an error message. The fixture gives the console a world without a
 * scene and restores the static registry before and after a test, because the frame count that
 * commands change and print outlives one console. The last test draws the console into a GL test
 * frame and samples pixels, first closed and then open.
 */
#include "desktop/DevConsole.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "desktop/GlTestContext.h"
#include "platform/Log.h"
#include "platform/StaticRegistry.h"
#include "platform/World.h"

namespace nextstop {
namespace {

class DevConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticRegistry::restoreAll();
        Log::Reset();
    }
    void TearDown() override { StaticRegistry::restoreAll(); }

    bool shows(const std::string& line) const {
        const auto& lines = console.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Must stay above console, whose initializer uses it: members are built in the order of their
    // declaration.
    World world;  // no scene
    DevConsole console{world};
};

TEST_F(DevConsoleTest, QueryOutputJoinsTheScrollBackAfterTheLineTyped) {
    console.submit("frames 3");
    console.submit("get Time.frameCount");
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"> frames 3", "> get Time.frameCount", "Time.frameCount = 3"}));
    EXPECT_FALSE(console.quitAsked());
}

TEST_F(DevConsoleTest, BadLineAndFailedExpectShowTheirMessageAndTheConsoleGoesOn) {
    console.submit("fly to the moon");
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_NE(console.lines()[1].find("unknown command \"fly\""), std::string::npos) << console.lines()[1];

    console.submit("expect Time.frameCount 99");
    ASSERT_EQ(console.lines().size(), 4u);
    EXPECT_NE(console.lines()[3].find("expect failed"), std::string::npos) << console.lines()[3];

    console.submit("get Time.frameCount");
    EXPECT_TRUE(shows("Time.frameCount = 0"));
    EXPECT_FALSE(console.quitAsked());
}

TEST_F(DevConsoleTest, QuitAsksTheGameToEnd) {
    console.submit("quit");
    EXPECT_TRUE(console.quitAsked());
}

TEST_F(DevConsoleTest, ScrollBackKeepsTheLatestLines) {
    // A submit adds two lines, the echo and the answer, so this offers twice kMaxLines and the
    // older half has to go.
    for (size_t i = 0; i < DevConsole::kMaxLines; ++i) console.submit("get Time.frameCount");
    EXPECT_EQ(console.lines().size(), DevConsole::kMaxLines);
    EXPECT_EQ(console.lines().back(), "Time.frameCount = 0");
}

using DevConsolePanel = gltest::GlTest;
using gltest::kClear;

TEST_F(DevConsolePanel, CoversTheTopThirdOnlyWhileOpen) {
    World world;
    DevConsole console(world);
    // The top third ends at kHeight / 3. With a height of 600, top is 100, inside it, and below is
    // 400, well outside.
    const int x = kWidth / 2, top = kHeight / 6, below = kHeight * 2 / 3;

    beginFrame();
    console.draw();
    gltest::Pixels closed = endFrame();
    EXPECT_EQ(closed.at(x, top), kClear);

    console.toggle();
    beginFrame();
    console.draw();
    gltest::Pixels open = endFrame();
    EXPECT_NE(open.at(x, top), kClear);
    EXPECT_EQ(open.at(x, below), kClear);
}

}  // namespace
}  // namespace nextstop
