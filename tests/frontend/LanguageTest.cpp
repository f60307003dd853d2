#include "frontend/LanguageFCUK.h"

#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "frontend/MainMenu.h"
#include "frontend/ModeSelection.h"
#include "platform/Button.h"
#include "platform/Text.h"

namespace nextstop::testing {
namespace {

using Strings = std::vector<std::string>;

// Level1's eleven texts, in the order of LanguageFCUK's fields.
const Strings kLevelTexts = {"T_Pause",   "T_Over",     "T_Complete", "T_restart",   "T_main",     "T_resume",
                             "T_Next",    "T_restart1", "T_restart2", "T_mainMenu1", "T_mainMenu2"};
const Strings kEnglishLevel = {"Game Paused", "Game Over", "Game Complete", "Restart", "Menu", "Resume",
                               "Next",        "Restart",   "Restart",       "Menu",    "Menu"};
const Strings kChineseLevel = {"游戏暂停", "游戏结束", "游戏完成", "重新开始", "主菜单", "继续",
                               "下一个",   "重新开始", "重新开始", "主菜单",   "主菜单"};
const Strings kDesignerLevel = {"designer Pause",    "designer Over",     "designer Complete", "designer restart",
                                "designer main",     "designer resume",   "designer Next",     "designer restart1",
                                "designer restart2", "designer mainMenu1", "designer mainMenu2"};

const Strings kEnglishModes = {"Bonus Mode", "Career Mode", "Bonus Mode"};
const Strings kChineseModes = {"自由模式", "职业模式", "自由模式"};
const Strings kDesignerModes = {"Free", "Career", "Free"};

class Language : public FrontEndFixture {
protected:
    std::string text(const std::string& name) { return object(name).GetComponent<Text>()->text; }
    Strings texts(const Strings& names) {
        Strings out;
        for (auto& n : names) out.push_back(text(n));
        return out;
    }
    Strings levelTexts() { return texts(kLevelTexts); }
    Strings modeLabels() { return texts({"FreeModeText", "CareerModeText", "BonusModeTxt1"}); }

    // The player's way to a language: the language panel, then one of its buttons.
    void pick(const std::string& button) {
        press("LanguageButton");
        press(button);
    }
    void openModes() {
        object("ModePanel").SetActive(true);
        run(1);
    }
};

struct Flags {
    const char* name;
    bool english, chines;
    const Strings* levelTexts;
    const Strings* modeLabels;
};

const Flags kFlagCases[] = {
    {"English", true, false, &kEnglishLevel, &kEnglishModes},
    {"Chinese", false, true, &kChineseLevel, &kChineseModes},
    {"Neither", false, false, &kDesignerLevel, &kDesignerModes},
    {"BothEnglishWins", true, true, &kEnglishLevel, &kEnglishModes},
};

class LanguageFlags : public Language, public ::testing::WithParamInterface<Flags> {};

TEST_P(LanguageFlags, SetTheLevelTextsWhenTheLevelStarts) {
    MainMenu::english = GetParam().english;
    MainMenu::chines = GetParam().chines;
    load("Level1");
    EXPECT_EQ(levelTexts(), *GetParam().levelTexts);
}

TEST_P(LanguageFlags, SetTheModeLabelsShortlyAfterTheChooserStarts) {
    enterFrontEnd();
    MainMenu::english = GetParam().english;
    MainMenu::chines = GetParam().chines;
    openModes();
    runSeconds(0.25);
    EXPECT_EQ(modeLabels(), *GetParam().modeLabels);
}

INSTANTIATE_TEST_SUITE_P(Flags, LanguageFlags, ::testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Resuming play is "continue" (继续), not "curriculum vitae" (简历).
TEST_F(Language, ChineseResumeLabelSaysContinue) {
    MainMenu::chines = true;
    load("Level1");
    EXPECT_EQ(text("T_resume"), "继续");
}

// The level texts are set once: a flag changed during the level changes nothing.
TEST_F(Language, LevelTextsStayForTheWholeLevel) {
    MainMenu::english = true;
    load("Level1");
    MainMenu::english = false;
    MainMenu::chines = true;
    runSeconds(1);
    EXPECT_EQ(levelTexts(), kEnglishLevel);
}

// --- the language buttons and the mode labels ------------------------------------------------------

TEST_F(Language, ButtonsRelabelAChooserThatHasStarted) {
    enterFrontEnd();
    openModes();
    runSeconds(0.25);
    ASSERT_EQ(modeLabels(), kEnglishModes);

    pick("ChineseButton");
    EXPECT_EQ(modeLabels(), kChineseModes);
    pick("EnglishButton");
    EXPECT_EQ(modeLabels(), kEnglishModes);
}

// Before the chooser of this front end has started the buttons leave the labels alone; the
// chooser applies the language itself 0.2 s after its start.
TEST_F(Language, PickedBeforeTheChooserStartsTheLabelsFollowLater) {
    enterFrontEnd();
    pick("ChineseButton");
    EXPECT_FALSE(ModeSelection::instance);
    EXPECT_EQ(modeLabels(), kDesignerModes);

    openModes();
    runSeconds(0.15);
    EXPECT_EQ(modeLabels(), kDesignerModes);
    runSeconds(0.1);
    EXPECT_EQ(modeLabels(), kChineseModes);
}

// After a return from a level the reference still names the chooser of the old front end,
// which is gone: the buttons must not reach it.
TEST_F(Language, PickedBeforeTheChooserStartsAfterAReturnFromALevel) {
    enterFrontEnd();
    openModes();
    runSeconds(0.25);
    load("Level2");
    enterFrontEnd();

    pick("ChineseButton");
    EXPECT_EQ(modeLabels(), kDesignerModes);
    openModes();
    runSeconds(0.25);
    EXPECT_EQ(modeLabels(), kChineseModes);
}

// --- the choice across scenes ---------------------------------------------------------------------

TEST_F(Language, ChineseLastsThroughTheLevelsUntilTheFrontEndStartsAgain) {
    enterFrontEnd();
    pick("ChineseButton");
    object("LevelPanel").SetActive(true);
    run(1);
    press("Level1Button");
    runSeconds(MainMenu::kLevelLoadingSeconds + 0.1);
    ASSERT_EQ(world->sceneName(), "Level1");
    EXPECT_EQ(levelTexts(), kChineseLevel);

    // A restart of the level, then the front end again.
    SceneManager::LoadScene(world->sceneIndex());
    run(2);
    EXPECT_EQ(levelTexts(), kChineseLevel);

    enterFrontEnd();
    EXPECT_TRUE(MainMenu::english);
    EXPECT_FALSE(MainMenu::chines);
    openModes();
    runSeconds(0.25);
    EXPECT_EQ(modeLabels(), kEnglishModes);
}

}  // namespace
}  // namespace nextstop::testing
