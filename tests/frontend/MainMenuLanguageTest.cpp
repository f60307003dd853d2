#include "frontend/MainMenu.h"

#include <string>
#include <vector>

#include "MainMenuFixture.h"
#include "frontend/ModeSelection.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace nextstop::testing {
namespace {

using Strings = std::vector<std::string>;

const Strings kEnglish = {"Bonus Mode", "Career Mode", "Bonus Mode"};
const Strings kChinese = {"自由模式", "职业模式", "自由模式"};

class MainMenuLanguage : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        enterFrontEnd();
        Log::Take();
    }
    void openLanguages() { press("LanguageButton"); }
    // The mode chooser of this scene started and settled on its labels.
    void startModes() {
        object("ModePanel").SetActive(true);
        run(1);
        runSeconds(ModeSelection::kSettleSeconds + 0.1);
    }
    std::string label(const std::string& name) { return object(name).GetComponent<Text>()->text; }
    Strings labels() { return {label("FreeModeText"), label("CareerModeText"), label("BonusModeTxt1")}; }
    void setLabels(const std::string& text) {
        for (auto* name : {"FreeModeText", "CareerModeText", "BonusModeTxt1"})
            object(name).GetComponent<Text>()->text = text;
    }
};

struct LanguageCase {
    const char* button;
    bool english;
    const Strings* labels;
};

class MainMenuLanguageButtons : public MainMenuLanguage, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(MainMenuLanguageButtons, SetsItsFlagClearsTheOtherAndRelabelsTheModes) {
    const LanguageCase& c = GetParam();
    startModes();
    MainMenu::english = !c.english;
    MainMenu::chines = c.english;
    setLabels("designer");
    openLanguages();
    press(c.button);
    EXPECT_EQ(MainMenu::english, c.english);
    EXPECT_EQ(MainMenu::chines, !c.english);
    EXPECT_EQ(labels(), *c.labels);
    EXPECT_EQ(Log::Take(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(MainMenu, MainMenuLanguageButtons,
                         ::testing::Values(LanguageCase{"EnglishButton", true, &kEnglish},
                                           LanguageCase{"ChineseButton", false, &kChinese}),
                         [](const auto& info) { return std::string(info.param.button); });

// Until this scene's mode chooser has started, the buttons leave its labels to its start.
TEST_F(MainMenuLanguage, BeforeTheModeChooserStartsTheLabelsWaitForIt) {
    ASSERT_FALSE(ModeSelection::instance);
    Strings designer = labels();
    openLanguages();
    press("ChineseButton");
    EXPECT_EQ(labels(), designer);
    EXPECT_TRUE(shown("PromoPanel"));  // the step after the labels still ran
    EXPECT_EQ(Log::Take(), Strings{});

    startModes();
    EXPECT_EQ(labels(), kChinese);
}

// A chooser of an earlier front-end scene is gone; the new scene's has not started yet.
TEST_F(MainMenuLanguage, AChooserOfAnEarlierFrontEndIsNotUsed) {
    startModes();
    ASSERT_TRUE(ModeSelection::instance);
    enterFrontEnd();
    Strings designer = labels();
    openLanguages();
    press("ChineseButton");
    EXPECT_EQ(labels(), designer);
    EXPECT_TRUE(shown("PromoPanel"));
    EXPECT_EQ(Log::Take(), Strings{});
}

// Chinese relabels before it shows the promotion panel, English after: a relabelling that
// fails (a label missing from the scene) ends the step at that point.
TEST_F(MainMenuLanguage, PromotionPanelComesAfterTheLabelsForChineseBeforeForEnglish) {
    startModes();
    ModeSelection::instance->FreeModeText = nullptr;

    openLanguages();
    press("ChineseButton");
    EXPECT_TRUE(MainMenu::chines);
    EXPECT_FALSE(shown("LanguagePanel"));
    EXPECT_FALSE(shown("PromoPanel"));

    openLanguages();
    press("EnglishButton");
    EXPECT_TRUE(MainMenu::english);
    EXPECT_FALSE(shown("LanguagePanel"));
    EXPECT_TRUE(shown("PromoPanel"));
}

}  // namespace
}  // namespace nextstop::testing
