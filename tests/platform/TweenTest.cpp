/*
 * Plays Tween components in a World and checks the scale, position or alpha they write after a
 * known amount of time. Each test sets the tween's fields, starts it with Restart or by showing
 * its object, and advances frames with a chosen step. The tweens are linear and run on unscaled
 * time, so each expected value can be worked out from the seconds passed.
 */
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace nextstop {
namespace {

void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Scale runs from 0 to 2 in one second, so the expected scale is twice the seconds played.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::add<Tween>("Tween");
        Log::Reset();
        panel_ = world_.CreateGameObject("Panel");
        tween_ = panel_->AddComponent<Tween>();
        tween_->kind = "scale";
        tween_->from = {0, 0, 0};
        tween_->to = {2, 2, 2};
        tween_->duration = 1;
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world_.Frame(dt);
    }

    World world_;
    GameObject* panel_ = nullptr;
    Tween* tween_ = nullptr;
};

TEST_F(TweenTest, RestartPlaysFromTheBeginningInUnscaledTime) {
    Time::timeScale = 0;  // the pause screen
    tween_->Restart();
    EXPECT_TRUE(tween_->playing());
    expectNear(panel_->localScale(), {0, 0, 0});
    // Half a second gives scale 1. The second Restart must write the start value at once, before
    // any frame; then 2 * 0.125 s gives 0.5, and 0.8 s more overshoots the end and stops at
    // exactly 2.
    frames(5, 0.1f);
    expectNear(panel_->localScale(), {1, 1, 1});
    tween_->Restart();
    expectNear(panel_->localScale(), {0, 0, 0});
    frames(2, 0.125f);
    expectNear(panel_->localScale(), {0.5f, 0.5f, 0.5f});
    frames(8, 0.1f);
    EXPECT_FALSE(tween_->playing());
    expectNear(panel_->localScale(), {2, 2, 2});
    panel_->setLocalScale({1, 1, 1});  // an ended tween lets go
    world_.Frame(0.1f);
    expectNear(panel_->localScale(), {1, 1, 1});
}

struct LoopCase {
    const char* loop;
    float elapsed;
    float expected;  // scale
    bool playing;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Elapsed time includes the 0.5 s delay. Small steps make the tween cross its delay and turning
// points as in play, and the 1e-6 limit stops a rounding remainder from becoming one more frame.
TEST_P(TweenLoopTest, RepeatsAsAsked) {
    tween_->loop = GetParam().loop;
    tween_->delay = 0.5f;
    tween_->Restart();
    float left = GetParam().elapsed;
    while (left > 1e-6f) {
        float dt = std::min(left, 0.05f);
        world_.Frame(dt);
        left -= dt;
    }
    EXPECT_NEAR(panel_->localScale().x, GetParam().expected, 1e-3f);
    EXPECT_EQ(tween_->playing(), GetParam().playing);
}

// The delay counts once, not per round. "loop" at 1.75 s has played 1.25 s, so it is 0.25 s into
// round two, at 0.5. "pingpong" at the same time is 0.25 s into the way back, at 2 - 0.5 = 1.5.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{"none", 0.25f, 0, true},     // still waiting
                                           LoopCase{"none", 1.0f, 1, true},      // half way
                                           LoopCase{"none", 2.0f, 2, false},     // done
                                           LoopCase{"loop", 1.75f, 0.5f, true},  // second round
                                           LoopCase{"loop", 2.25f, 1.5f, true},
                                           LoopCase{"pingpong", 1.25f, 1.5f, true},  // on the way out
                                           LoopCase{"pingpong", 1.75f, 1.5f, true},  // on the way back
                                           LoopCase{"pingpong", 3.0f, 1.0f, true}));  // out again

TEST_F(TweenTest, FadesTheImageAndTextOnItsObject) {
    auto* image = panel_->AddComponent<Image>();
    auto* text = panel_->AddComponent<Text>();
    image->color = Color{1, 0, 0, 1};
    tween_->kind = "fade";
    // A fade takes its alpha from x. A quarter of the way from 1 to 0 leaves 0.75.
    tween_->from = {1, 0, 0};
    tween_->to = {0, 0, 0};
    tween_->Restart();
    world_.Frame(0.25f);
    EXPECT_NEAR(image->color.a, 0.75f, 1e-4f);
    EXPECT_NEAR(text->color.a, 0.75f, 1e-4f);
    EXPECT_EQ(image->color.r, 1);  // only the alpha changes
    expectNear(panel_->localScale(), {1, 1, 1});
}

TEST_F(TweenTest, MovesTheLocalPosition) {
    GameObject* child = world_.CreateGameObject("Banner", panel_);
    panel_->setPosition({100, 0, 0});
    auto* move = child->AddComponent<Tween>();
    move->kind = "move";
    move->from = {0, -50, 0};
    move->to = {0, 50, 0};
    move->duration = 2;
    move->Restart();
    world_.Frame(0.5f);
    // 0.5 s of 2 s is a quarter of the 100 units from -50 to 50, hence -25. The parent's offset of
    // 100 shows up only in the world position.
    expectNear(child->localPosition(), {0, -25, 0});
    expectNear(child->position(), {100, -25, 0});
}

TEST_F(TweenTest, PlaysOnEnableEachTimeTheObjectShows) {
    tween_->playOnEnable = true;
    panel_->SetActive(false);
    EXPECT_FALSE(tween_->playing());
    panel_->SetActive(true);
    EXPECT_TRUE(tween_->playing());
    // Hides the panel three quarters of the way through, so showing it again has to start from
    // zero and not carry on.
    frames(3, 0.25f);
    panel_->SetActive(false);
    panel_->SetActive(true);
    EXPECT_FLOAT_EQ(tween_->elapsed(), 0);
    expectNear(panel_->localScale(), {0, 0, 0});
}

TEST_F(TweenTest, UnknownSettingsAreLoggedAndNothingPlays) {
    // Each pair has one unknown word beside a valid one, so either alone must keep the tween from
    // touching the scale. Taking the log in each round leaves one line to count for the next.
    for (auto [kind, loop] : {std::pair{"spin", "none"}, std::pair{"scale", "forever"}}) {
        SCOPED_TRACE(kind);
        tween_->kind = kind;
        tween_->loop = loop;
        panel_->setLocalScale({1, 1, 1});
        tween_->Restart();
        EXPECT_FALSE(tween_->playing());
        world_.Frame(0.5f);
        expectNear(panel_->localScale(), {1, 1, 1});
        EXPECT_EQ(Log::Take().size(), 1u);
    }
}

}  // namespace
}  // namespace nextstop
