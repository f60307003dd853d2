/*
 * Checks that a LoadingBar follows the menu's countdowns: an image fills from 0 to 1 while a text
 * gives the whole seconds left. SetUp builds the bar by hand, and one test takes the same bar
 * through the opening countdown and then a level countdown.
 */
#include "frontend/LoadingBar.h"

#include <string>

#include "FrontEndFixture.h"
#include "frontend/MainMenu.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace nextstop::testing {
namespace {

// On the loading screen the bar is hidden between two countdowns and never sees one end;
// kept shown it does.
class LoadingBarFollows : public FrontEndFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        load();
        const bool onLoadingScreen = GetParam();
        // Without a parent the object stays active when the loading screen is hidden, so its bar
        // also runs between the countdowns.
        GameObject* o = world->CreateGameObject("Progress", onLoadingScreen ? MainMenu::instance->loading.get() : nullptr);
        fill = o->AddComponent<Image>();
        // Starts full, so that a bar which never writes the fill fails the first check.
        fill->fillAmount = 1;
        seconds = o->AddComponent<Text>();
        auto* bar = o->AddComponent<LoadingBar>();
        bar->bar = fill;
        bar->secondsLeft = seconds;
        run(1);
    }
    Image* fill = nullptr;
    Text* seconds = nullptr;
};

TEST_P(LoadingBarFollows, TheOpeningAndThenALevelCountdown) {
    EXPECT_NEAR(fill->fillAmount, 0.f, 0.01f);
    EXPECT_EQ(seconds->text, "4");
    runSeconds(MainMenu::kOpeningSeconds / 2);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.02f);
    EXPECT_EQ(seconds->text, "2");
    runSeconds(MainMenu::kOpeningSeconds / 2 + 0.5);
    ASSERT_FALSE(MainMenu::instance->isLoad);

    MainMenu::instance->levelLoading();
    run(1);
    EXPECT_NEAR(fill->fillAmount, 0.f, 0.01f) << "the level countdown starts from empty";
    EXPECT_EQ(seconds->text, "3");
    runSeconds(MainMenu::kLevelLoadingSeconds / 2);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.02f);
    // About 1.5 of the 3 seconds are left: cutting off the fraction would show 1.
    EXPECT_EQ(seconds->text, "2");
}

INSTANTIATE_TEST_SUITE_P(Placements, LoadingBarFollows, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnTheLoadingScreen" : "AlwaysShown"; });

}  // namespace
}  // namespace nextstop::testing
