// Every text a player sees on the shipped front end and level HUD is in one language: the one
// chosen. Walks the screens as a player reaches them and reads every shown text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/FontAtlas.h"
#include "frontend/MainMenu.h"
#include "frontend/TextTable.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "support/SceneFolderFixture.h"

namespace nextstop::testing {
namespace {

// Texts that read the same in either language, each for its reason; kept short on purpose.
const std::map<std::string, const char*> kEitherLanguage = {
    {"ENGLISH", "a language's own name on the language panel, so a player finds it whatever is chosen"},
    {"中文", "a language's own name on the language panel, so a player finds it whatever is chosen"},
    {"II", "the pause sign, two bars"},
    {"D", "the gear lever's marking, as on a real bus"},
    {"R", "the gear lever's marking, as on a real bus"},
    // The pause panel's key list: caps as printed on the keyboard.
    {"W / ↑", "a key's cap"}, {"S / ↓", "a key's cap"}, {"A D / ← →", "a key's cap"}, {"Q / E", "a key's cap"},
    {"X", "a key's cap"}, {"H", "a key's cap"}, {"C", "a key's cap"}, {"Esc / P", "a key's cap"},
    // The options' key rows: each key as printed on it.
    {"W", "a key's cap"}, {"S", "a key's cap"}, {"A", "a key's cap"}, {"D", "a key's cap"},
    {"P", "a key's cap"}, {"Q", "a key's cap"}, {"E", "a key's cap"},
};

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
bool isLatinLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct Chosen {
    const char* name;
    bool english, chines;
    Language shows;
};

void PrintTo(const Chosen& c, std::ostream* os) { *os << c.name; }

class ShownTexts : public SceneFolderFixture, public ::testing::WithParamInterface<Chosen> {
protected:
    ShownTexts() : SceneFolderFixture((std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes").string()) {}

    // Every text shown now that has a character of the other language, with where it is.
    void look(const std::string& screen) {
        const Language language = GetParam().shows;
        int shown = 0;
        for (auto& o : world->objects()) {
            const Text* text = o->GetComponent<Text>();
            if (!text || !o->activeInHierarchy() || text->text.empty()) continue;
            ++shown;
            if (kEitherLanguage.contains(text->text)) continue;
            for (char32_t c : codePoints(text->text))
                if (language == Language::Chinese ? isLatinLetter(c) : isCjk(c)) {
                    ADD_FAILURE() << screen << ": " << o->name << " shows \"" << text->text << "\"";
                    break;
                }
        }
        EXPECT_GT(shown, 0) << screen << " shows no text at all";
    }
    void press(const std::string& button) {
        ASSERT_TRUE(object(button).GetComponent<Button>()->press()) << button << " did not take the press";
        run(2);
    }
    void show(const std::string& object, bool on) {
        this->object(object).SetActive(on);
        run(1);
    }
};

class FrontEndTexts : public ShownTexts {};
class HudTexts : public ShownTexts {};

// The front end in the language picked on its own language panel.
TEST_P(FrontEndTexts, OnEveryScreen) {
    load("TruckSelection", 2);
    if (GetParam().english) look("opening loading screen");  // English until a language is picked
    runSeconds(MainMenu::kOpeningSeconds + 0.1);
    press("LanguageButton");
    press(GetParam().chines ? "ChineseButton" : "EnglishButton");
    look("main menu");
    press("SettingsButton");
    look("settings");
    press("SettingsOptions");
    look("options");
    press("OptBack");
    press("SettingsBack");
    press("LanguageButton");
    look("language panel");
    press("LanguageClose");
    world->input().setKey(Key::Escape, true);
    run(2);
    world->input().setKey(Key::Escape, false);
    look("quit question");
    press("NoButton");
    setNetwork(NetworkReachability::NotReachable);
    press("RateButton");
    look("no network warning");
    setNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
    runSeconds(3);
    press("PlayButton");
    look("showroom, city bus");
    press("Bus1Button");
    look("showroom, a bus for sale");
    press("BuyButton");
    look("showroom, not enough points");
    press("Bus0Button");
    press("SelectButton");
    runSeconds(0.3);  // the mode labels take the language a moment after the panel opens
    look("mode selection");
    show("ComingSoonFreeMode", true);
    look("mode selection, bonus mode coming soon");
    show("ComingSoonFreeMode", false);
    press("CareerButton");
    look("level selection");
    show("ComingSoon2", true);
    show("ComingSoonMessage", true);
    look("level selection, a route coming soon");
    press("LevelBack");
    press("ModeBack");
    press("ShowroomBack");
    look("main menu again");
    press("PlayButton");
    press("SelectButton");
    press("CareerButton");
    press("Level1Button");
    look("loading a level");
}

// Level1's HUD as the level starts after the language was chosen, with each panel in turn.
TEST_P(HudTexts, OnTheLevelHudAndEachOfItsPanels) {
    MainMenu::english = GetParam().english;
    MainMenu::chines = GetParam().chines;
    load("Level1", 2);
    look("driving");
    const std::vector<std::string> alone = {"PausePanel",  "SettingsPanel", "RespawnPanel", "FailPanel",
                                            "FinishPanel", "CompletePanel", "LoadingImg"};
    for (const std::string& panel : alone) {
        show(panel, true);
        look(panel);
        show(panel, false);
    }
    show("PausePanel", true);
    press("PauseOptionsButton");
    look("options over the pause panel");
    press("OptBack");
    show("PausePanel", false);
    for (const auto& [panel, badge] : {std::pair{"FinishPanel", "FinishPanelNextSoon"},
                                       std::pair{"CompletePanel", "CompletePanelNextSoon"}}) {
        show(panel, true);
        show(badge, true);
        look(badge);
        show(badge, false);
        show(panel, false);
    }
    for (const char* notice : {"DeliveredNotice", "ArrowLeft", "ArrowRight", "ArrowStraight", "ArrowBack"}) {
        show(notice, true);
        look(notice);
        show(notice, false);
    }
}

const Chosen kEnglish{"English", true, false, Language::English};
const Chosen kChinese{"Chinese", false, true, Language::Chinese};
// A level started on its own, before any language was chosen.
const Chosen kNeither{"NeitherChosen", false, false, Language::English};
auto chosenName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Languages, FrontEndTexts, ::testing::Values(kEnglish, kChinese), chosenName);
INSTANTIATE_TEST_SUITE_P(Languages, HudTexts, ::testing::Values(kEnglish, kChinese, kNeither), chosenName);

class ShippedTexts : public SceneFolderFixture {
protected:
    ShippedTexts() : SceneFolderFixture((std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes").string()) {}
};

// A label of ours turns as the player picks the other language on the menu's panel.
TEST_F(ShippedTexts, ALabelFollowsTheLanguagePickedWhileItShows) {
    load("TruckSelection", 2);
    runSeconds(MainMenu::kOpeningSeconds + 0.1);
    const Text& play = *object("PlayButtonLabel").GetComponent<Text>();
    EXPECT_EQ(play.text, "▶  PLAY");
    for (const char* button : {"LanguageButton", "ChineseButton"}) ASSERT_TRUE(object(button).GetComponent<Button>()->press());
    run(1);
    EXPECT_EQ(play.text, "▶  开始");
    for (const char* button : {"LanguageButton", "EnglishButton"}) ASSERT_TRUE(object(button).GetComponent<Button>()->press());
    run(1);
    EXPECT_EQ(play.text, "▶  PLAY");
}

// The map's caption names the route being driven, in the language chosen.
TEST_F(ShippedTexts, TheMapNamesTheRouteOfItsLevel) {
    struct Case {
        const char* scene;
        bool chinese;
        const char* caption;
    };
    for (const Case& c : {Case{"Level1", false, "ROUTE 1"}, Case{"Level12", false, "ROUTE 12"},
                          Case{"Level12", true, "12路"}, Case{"FreeMode", false, "FREE DRIVE"},
                          Case{"FreeMode", true, "自由驾驶"}}) {
        SCOPED_TRACE(c.scene);
        newWorld();
        MainMenu::english = !c.chinese;
        MainMenu::chines = c.chinese;
        load(c.scene, 1);
        EXPECT_EQ(object("HUD/Map").GetComponent<Text>()->text, c.caption);
    }
}

// Every key a shipped scene names has its row: with every object shown once, in both
// languages, nothing falls back to showing its key.
TEST_F(ShippedTexts, EveryKeyTheScenesNameIsInTheTable) {
    std::ifstream list(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes" / "scenes.json");
    const nlohmann::json doc = nlohmann::json::parse(list);  // kept: the loop walks into it
    for (const auto& name : doc.at("scenes")) {
        const std::string scene = name.get<std::string>();
        if (!library.available(scene)) continue;
        for (bool chinese : {false, true}) {
            SCOPED_TRACE(scene + (chinese ? " in Chinese" : " in English"));
            newWorld();
            MainMenu::english = !chinese;
            MainMenu::chines = chinese;
            Log::Reset();
            load(scene, 1);
            for (auto& o : world->objects()) o->SetActive(true);
            run(1);
            for (const std::string& line : Log::Take())
                EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("text table: no text")));
        }
    }
}

}  // namespace
}  // namespace nextstop::testing
