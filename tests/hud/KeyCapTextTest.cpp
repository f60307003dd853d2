// The pause screen's key caps follow the keys as bound, so a key moved in the options is
// listed where it went.

#include "hud/KeyCapText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/MainMenu.h"
#include "frontend/TextTable.h"
#include "platform/KeyBindings.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace nextstop::testing {
namespace {

class KeyCapTextTest : public ::testing::Test {
protected:
    // The settings and the language flags are static and outlive a test, so both are put in a
    // known state here and again in the destructor. The table row gives the space key its English
    // and its Chinese name.
    KeyCapTextTest() {
        Settings::clear();
        TextTable::add("ctl.keys.space", "Space", "空格");
        MainMenu::english = true;
        MainMenu::chines = false;
    }
    ~KeyCapTextTest() override {
        Settings::clear();
        MainMenu::english = MainMenu::chines = false;
    }
    // The fields are filled in after the component is added, and the frame run at the end lets it
    // write its text before the caller reads it. The world keeps the object; the pointer is only
    // for reading.
    Text* cap(std::vector<std::string> actions, std::string joiner, std::string before, std::string after) {
        GameObject* o = world.CreateGameObject("Cap");
        Text* text = o->AddComponent<Text>();
        auto* c = o->AddComponent<KeyCapText>();
        c->actions = std::move(actions);
        c->joiner = std::move(joiner);
        c->before = std::move(before);
        c->after = std::move(after);
        world.Frame(1.f / 60);
        return text;
    }
    World world;
};

// The joiner stands only between keys: A and D joined by a space, then the text after them, give
// "A D / ← →", while a single key shows no joiner.
TEST_F(KeyCapTextTest, ShowsTheKeysAsBoundAndFollowsARebinding) {
    Text* steer = cap({"steer_left", "steer_right"}, " ", "", " / ← →");
    Text* pause = cap({"pause"}, " / ", "Esc / ", "");
    Text* horn = cap({"horn"}, " / ", "", "");
    EXPECT_EQ(steer->text, "A D / ← →");
    EXPECT_EQ(pause->text, "Esc / P");
    EXPECT_EQ(horn->text, "H");
    // Both bindings must be accepted first, or the captions below would prove nothing. Only the
    // left key moves, so D stays in the steering caption.
    ASSERT_EQ(KeyBindings::bind(Action::Horn, "J").outcome, KeyBindings::Outcome::Bound);
    ASSERT_EQ(KeyBindings::bind(Action::SteerLeft, "Z").outcome, KeyBindings::Outcome::Bound);
    world.Frame(1.f / 60);
    EXPECT_EQ(horn->text, "J");
    EXPECT_EQ(steer->text, "Z D / ← →");
}

// No key is rebound here: switching the two flags is enough for the same cap to change its name at
// the next frame.
TEST_F(KeyCapTextTest, SpaceIsNamedInTheChosenLanguage) {
    Text* handbrake = cap({"handbrake"}, " / ", "", "");
    EXPECT_EQ(handbrake->text, "Space");
    MainMenu::english = false;
    MainMenu::chines = true;
    world.Frame(1.f / 60);
    EXPECT_EQ(handbrake->text, "空格");
}

}  // namespace
}  // namespace nextstop::testing
