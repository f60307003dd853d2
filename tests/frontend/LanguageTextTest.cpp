#include "frontend/LanguageText.h"

#include <ostream>
#include <string>

#include "FrontEndFixture.h"
#include "frontend/TextTable.h"
#include "platform/Text.h"

namespace nextstop::testing {
namespace {

// A label of ours made in the empty scene, hidden until a case shows it.
class LanguageTextTest : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        load("Street");
        TextTable::add("test.get", "GET", "下载");
        label = world->CreateGameObject("Label");
        label->SetActive(false);
        text = label->AddComponent<Text>();
        text->text = "designer's";
        label->AddComponent<LanguageText>()->key = "test.get";
    }

    GameObject* label = nullptr;
    Text* text = nullptr;
};

struct Flags {
    bool english, chines;
    const char* shown;
};

void PrintTo(const Flags& f, std::ostream* os) { *os << "english " << f.english << ", chines " << f.chines; }

class LanguageTextShows : public LanguageTextTest, public ::testing::WithParamInterface<Flags> {};

// Already on the frame it appears; English wins when both flags are set, as in the level's
// panels, and when neither is (a level started on its own).
TEST_P(LanguageTextShows, TheChosenLanguageAsItAppears) {
    MainMenu::english = GetParam().english;
    MainMenu::chines = GetParam().chines;
    label->SetActive(true);
    EXPECT_EQ(text->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageTextShows,
                         ::testing::Values(Flags{true, false, "GET"}, Flags{false, true, "下载"},
                                           Flags{true, true, "GET"}, Flags{false, false, "GET"}));

// The menu's language buttons may turn the language while the text shows.
TEST_F(LanguageTextTest, FollowsALanguageChosenWhileItShows) {
    MainMenu::english = true;
    label->SetActive(true);
    MainMenu::english = false;
    MainMenu::chines = true;
    run(1);
    EXPECT_EQ(text->text, "下载");
}

// A label with a number of its own fills the row's places, in the language shown.
TEST_F(LanguageTextTest, FillsTheRowsPlacesWithItsArguments) {
    TextTable::add("test.bus", "Bus {0} of {1}", "{1}辆中的{0}号车");
    label->GetComponent<LanguageText>()->key = "test.bus";
    label->GetComponent<LanguageText>()->args = {"2", "3"};
    MainMenu::english = true;
    label->SetActive(true);
    EXPECT_EQ(text->text, "Bus 2 of 3");
    MainMenu::english = false;
    MainMenu::chines = true;
    run(1);
    EXPECT_EQ(text->text, "3辆中的2号车");
}

}  // namespace
}  // namespace nextstop::testing
