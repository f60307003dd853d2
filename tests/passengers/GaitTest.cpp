#include "passengers/Gait.h"

#include <string>

#include "passengers/PassengerFixture.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nextstop::testing {
namespace {

// A figure of the empty "Street" scene with a walk that swings a leg and a stand that holds
// it upright, moved by the test as a controller would move it.
class GaitTest : public PassengerFixture {
protected:
    void SetUp() override {
        PassengerFixture::SetUp();
        load("Street");
        figure_ = world->CreateGameObject("Figure");
        leg_ = world->CreateGameObject("Leg", figure_);
        anim_ = figure_->AddComponent<Animation>();
        AnimationClip walk{"walk", 1, true, {}, {{"Leg", {{0, std::nullopt, Vector3{-20, 0, 0}, std::nullopt},
                                                          {1, std::nullopt, Vector3{20, 0, 0}, std::nullopt}}}}};
        AnimationClip stand{"stand", 0, false, {}, {{"Leg", {{0, std::nullopt, Vector3{0, 0, 0}, std::nullopt}}}}};
        anim_->clips = {walk, stand};
        figure_->AddComponent<Gait>();
        run(1);
    }
    void TearDown() override {
        Time::timeScale = 1.f;
        PassengerFixture::TearDown();
    }
    // Frames in which the figure is moved `step` metres each, as a controller moves it.
    void walk(int frames, Vector3 step) {
        for (int i = 0; i < frames; ++i) {
            figure_->setPosition(figure_->position() + step);
            run(1);
        }
    }
    float legAngle() const { return Quaternion::Angle(leg_->localRotation(), Quaternion::identity()); }

    GameObject* figure_ = nullptr;
    GameObject* leg_ = nullptr;
    Animation* anim_ = nullptr;
};

TEST_F(GaitTest, WalksWhileItGoesFacingItsWayAndStandsWhenItStops) {
    walk(60, {-0.02f, 0, 0});  // 1.2 m/s along -x
    EXPECT_TRUE(anim_->IsPlaying("walk"));
    EXPECT_NEAR(figure_->forward().x, -1, 0.01f);
    walk(5, {});
    EXPECT_EQ(anim_->lastPlayed(), "stand");
    EXPECT_NEAR(legAngle(), 0, 0.01f);
    EXPECT_NEAR(figure_->forward().x, -1, 0.01f);  // still facing where it went
}

// Asked for the walk every frame by a controller that does not move it, or held between two
// controllers' steps that cancel out, a figure stands.
TEST_F(GaitTest, AWalkAskedForWithoutGoingAnywhereStands) {
    for (int i = 0; i < 10; ++i) {
        anim_->Play("walk");
        figure_->setPosition(figure_->position() + Vector3{0.001f, 0, 0});
        run(1);
    }
    EXPECT_EQ(anim_->lastPlayed(), "stand");
    EXPECT_NEAR(legAngle(), 0, 0.01f);
}

TEST_F(GaitTest, PausedItHoldsItsPose) {
    walk(10, {0, 0, 0.02f});
    const Quaternion held = leg_->localRotation();
    Time::timeScale = 0;
    run(10);
    EXPECT_TRUE(anim_->IsPlaying("walk"));
    EXPECT_NEAR(Quaternion::Angle(leg_->localRotation(), held), 0, 0.01f);
}

}  // namespace
}  // namespace nextstop::testing
