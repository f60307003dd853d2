#include "desktop/SceneNotice.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/FontAtlas.h"
#include "desktop/GlTestContext.h"
#include "frontend/TextTable.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace nextstop {
namespace {

constexpr float kFrame = 1.f / 60.f;
const std::string kProblem = "Broken.layout.json: missing \"countdown\"";

// A menu running, a level whose layout is broken, and one not made yet.
class SceneNoticeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        std::string error;
        ASSERT_TRUE(TextTable::load(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes" / "strings", error)) << error;
        world.setSceneList({"Menu", "Broken", "Soon"});
        // The builder below would accept "Soon", so its refusal can come only from this check.
        world.setSceneAvailability([](const std::string& name) { return name != "Soon"; });
        world.setSceneBuilder([](World&, const std::string& name, std::vector<std::unique_ptr<GameObject>>&,
                                 std::string& why) {
            if (name == "Broken") why = kProblem;
            return name != "Broken";
        });
        ASSERT_TRUE(world.loadNow("Menu"));
    }
    void TearDown() override {
        // The log and the text table are shared by the whole process, so they are emptied for the
        // next test.
        Log::Reset();
        TextTable::clear();
    }
    // One frame of the world, then the notice's look at it.
    void frame(float dt = kFrame) {
        world.Frame(kFrame);
        // Only the notice gets dt. A test can age it by seconds while the world moves on by a
        // single frame.
        notice.advance(world, fonts, dt);
    }

    World world;
    FontAtlas fonts;  // collects characters only: no font loaded
    SceneNotice notice;
};

struct NoticeCase {
    const char* scene;
    std::string text;
    float seconds;
};

TEST_F(SceneNoticeWorld, TellsWhyTheSceneAskedForDidNotOpenForAWhile) {
    const NoticeCase cases[] = {
        {"Broken", "cannot load scene \"Broken\": " + kProblem, SceneNotice::kFailureSeconds},
        {"Soon", "Soon: coming soon", SceneNotice::kComingSoonSeconds},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.scene);
        // This only files the request; the load is tried in the next world frame.
        world.requestLoad(c.scene);
        frame();
        EXPECT_TRUE(notice.showing());
        EXPECT_EQ(notice.text(), c.text);
        EXPECT_EQ(world.sceneName(), "Menu") << "the running scene goes on";
        // Stops just short of the limit, and the next step of 0.2 goes past it. The margin of 0.1
        // s is wider than the first frame's 1/60 s, so the result does not depend on whether that
        // frame counts.
        frame(c.seconds - 0.1f);
        EXPECT_TRUE(notice.showing());
        frame(0.2f);
        EXPECT_FALSE(notice.showing());
    }
}

class SceneNoticeDrawing : public gltest::GlTest {};

// A reason longer than the screen is wide breaks into lines inside the window.
TEST_F(SceneNoticeDrawing, WrapsALongReasonToFitTheWindow) {
    World world;
    world.setSceneList({"Level1"});
    world.setSceneBuilder([](World&, const std::string&, std::vector<std::unique_ptr<GameObject>>&, std::string& why) {
        why = "Level1.layout.json: stops: element 3: \"distance\": expected a number from 0 to the road's length of "
              "1250 m, got 1400, which lies past the terminus";
        return false;
    });
    FontAtlas fonts;
    std::string error;
    ASSERT_TRUE(fonts.init(error)) << error;
    SceneNotice notice;
    world.requestLoad("Level1");
    world.Frame(kFrame);
    Log::Take();
    notice.advance(world, fonts, kFrame);
    // Advancing the notice hands its characters to the atlas, so the rebuild belongs after it and
    // before the drawing.
    fonts.rebuildIfNeeded();

    beginFrame();
    notice.draw(fonts, canvas());
    const gltest::Pixels p = endFrame();
    // The box starts inside out, so the first drawn pixel sets all four sides, and bottom stays -1
    // if there is none.
    int top = kHeight, bottom = -1, left = kWidth, right = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!(p.at(x, y) == gltest::kClear)) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "nothing drawn";
    // Text cut off by the window would reach the first or last column, so both must stay clear.
    EXPECT_GT(left, 0);
    EXPECT_LT(right, kWidth - 1);
    // The scale turns the notice's letter size into window pixels, the unit of the box measured
    // above.
    const float line = SceneNotice::kPixels * canvas().scale;
    EXPECT_GT(bottom - top, 2 * line) << "two lines or more";
}

}  // namespace
}  // namespace nextstop
