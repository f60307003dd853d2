#include "frontend/ComingSoon.h"

#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace nextstop::testing {
namespace {

// Badges made in the empty scene over a world where Level3 and FreeMode are not made yet.
class ComingSoonBadges : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        load("Street");
        world->setSceneAvailability([](const std::string& name) { return name != "Level3" && name != "FreeMode"; });
        panel = world->CreateGameObject("LevelPanel");
        panel->SetActive(false);  // Start runs when the panel first opens
        notice = world->CreateGameObject("Notice", panel);
        notice->SetActive(false);
        marks = panel->AddComponent<ComingSoon>();
        marks->message = notice;
    }
    // A badge as the scene makes it: an image and a button over the level's button.
    GameObject* badge(const std::string& name, bool shown) {
        GameObject* o = world->CreateGameObject(name, panel);
        o->AddComponent<Image>();
        o->AddComponent<Button>()->onClick = {ButtonBinding{panel, "ComingSoon", "Tapped", std::nullopt}};
        o->SetActive(shown);
        return o;
    }
    // The panel opened with one badge, over a level not made yet.
    GameObject* openWithOneBadge() {
        GameObject* b = badge("Badge3", true);
        marks->scenes = {"Level3"};
        marks->badges = {b};
        panel->SetActive(true);
        run(1);
        return b;
    }
    void tap(GameObject* badge) { ASSERT_TRUE(badge->GetComponent<Button>()->press()) << badge->name; }

    GameObject* panel = nullptr;
    GameObject* notice = nullptr;
    ComingSoon* marks = nullptr;
};

// Whatever the designer left shown, a badge shows exactly while its scene is not made.
TEST_F(ComingSoonBadges, StartShowsTheBadgesOfScenesNotAvailable) {
    struct Case { const char* scene; bool leftShown; bool shown; } cases[] = {
        {"Level2", true, false}, {"Level3", false, true}, {"FreeMode", true, true}, {"Level1", false, false}};
    std::vector<GameObject*> made;
    for (auto& c : cases) {
        marks->scenes.push_back(c.scene);
        made.push_back(badge(std::string("Badge") + c.scene, c.leftShown));
        marks->badges.push_back(made.back());
    }
    panel->SetActive(true);
    run(1);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->activeSelf(), cases[i].shown) << cases[i].scene;
    EXPECT_TRUE(Log::Take().empty());
}

TEST_F(ComingSoonBadges, ATapShowsTheNoticeForTwoSecondsAndASecondTapRestartsThem) {
    GameObject* b = openWithOneBadge();
    tap(b);
    EXPECT_TRUE(notice->activeSelf());
    runSeconds(1.5);
    tap(b);
    runSeconds(1.9);
    EXPECT_TRUE(notice->activeSelf()) << "the second tap gave it 2 s again";
    runSeconds(0.2);
    EXPECT_FALSE(notice->activeSelf());
}

// Scaled time: while the game stands still the notice stays.
TEST_F(ComingSoonBadges, TheNoticeWaitsInScaledTime) {
    GameObject* b = openWithOneBadge();
    tap(b);
    Time::timeScale = 0;
    runSeconds(3);
    EXPECT_TRUE(notice->activeSelf());
    Time::timeScale = 1;
    runSeconds(2.1);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(ComingSoonBadges, ListsOfUnequalLengthMarkThePairsThereAndWarnOnce) {
    GameObject* b2 = badge("Badge2", true);
    GameObject* b3 = badge("Badge3", false);
    marks->scenes = {"Level2", "Level3", "FreeMode"};
    marks->badges = {b2, b3};
    panel->SetActive(true);
    run(3);
    EXPECT_FALSE(b2->activeSelf());
    EXPECT_TRUE(b3->activeSelf());
    const auto lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("warning: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("\"LevelPanel\""), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace nextstop::testing
