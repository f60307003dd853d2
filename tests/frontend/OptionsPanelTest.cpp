// The options panel as a player uses it, headless: each option changed by its button or its
// slider lands in the player's settings file and holds when the game starts again from it;
// bad values in that file are reported by key and ignored; a key already taken is swapped or
// refused, and the keys go back to their own.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "desktop/SettingsFollower.h"
#include "frontend/MainMenu.h"
#include "frontend/OptionsPanel.h"
#include "platform/Button.h"
#include "platform/KeyBindings.h"
#include "platform/PlayerSettings.h"
#include "platform/PointerHold.h"
#include "platform/RectTransform.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "support/SceneFolderFixture.h"

namespace nextstop::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test the shipped scenes, an empty settings folder of its own and a made-up display.
// PlayerSettings is reached through static calls and is not part of the world, so SetUp points it
// at the test's file and TearDown takes it off again.
class OptionsPanelTest : public SceneFolderFixture {
protected:
    OptionsPanelTest() : SceneFolderFixture((fs::path(NEXTSTOP_ASSETS_DIR) / "scenes").string()) {}

    void SetUp() override {
        SceneFolderFixture::SetUp();
        // The process id keeps test programs running side by side out of each other's folder.
        // Tests within one process share the name, which is why the folder is emptied before each
        // of them.
        folder = fs::path(::testing::TempDir()) / ("nextstop-options-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        PlayerSettings::use(file());
        useDisplay();
    }
    void TearDown() override {
        // Let go of the file before its folder is deleted, so that nothing later in the process is
        // saved to a path belonging to a finished test.
        PlayerSettings::use({});
        SceneFolderFixture::TearDown();
        fs::remove_all(folder);
    }
    fs::path file() const { return folder / "settings.json"; }
    // The display is owned by the world's services, so a test that calls newWorld() has to call
    // this again before it opens the panel.
    void useDisplay() {
        auto display = std::make_unique<FixedDisplay>();
        display->sizes = {{1920, 1080}, {1280, 720}};
        world->services().display = std::move(display);
    }

    // The main menu's settings, then its options.
    void openFromMenu() {
        load("TruckSelection", 2);
        runSeconds(MainMenu::kOpeningSeconds + 0.1);
        press("SettingsButton");
        press("SettingsOptions");
        // A failed ASSERT in a helper ends only the helper; the test itself runs on and fails
        // again at its next steps.
        ASSERT_TRUE(shown("OptCard"));
    }
    void press(const std::string& button) {
        ASSERT_TRUE(object(button).GetComponent<Button>()->press()) << button << " did not take the press";
        run(2);
    }
    // Presses the track at `fraction` of its width and drags there, as a mouse would.
    void slide(const std::string& track, float from, float to) {
        // Read once, before the pointer goes down: the whole drag is measured against where the
        // track stood at the press.
        const Rect r = object(track).GetComponent<RectTransform>()->screenRect();
        InputState& input = world->input();
        input.pointer = {r.x + r.width * from, r.y + r.height / 2};
        input.pointerDown = true;
        run(3);
        for (int step = 1; step <= 5; ++step) {
            // From 0.9 to 0.4 the pointer stops at 0.8, 0.7, 0.6, 0.5 and 0.4, so the slider has
            // to follow a moving pointer and not just the first press.
            input.pointer.x = r.x + r.width * (from + (to - from) * static_cast<float>(step) / 5);
            run(2);
        }
        input.pointerDown = false;
        run(2);
    }
    // The key is typed for a single frame and then cleared; left in place, it would be typed again
    // on every later frame.
    void typeKey(const std::string& name) {
        world->input().keyTyped = name;
        run(1);
        world->input().keyTyped.clear();
        run(1);
    }
    std::string shownText(const std::string& name) { return object(name).GetComponent<Text>()->text; }
    // Reads the file from disk each time, so a check sees what was really written and not what is
    // held in memory. With no file yet, the parse throws and the test fails.
    nlohmann::json saved() {
        std::ifstream in(file());
        return nlohmann::json::parse(in);
    }

    fs::path folder;
};

TEST_F(OptionsPanelTest, EveryOptionChangedThroughThePanelIsSavedAndHoldsAfterARestart) {
    openFromMenu();
    // Both drags begin well away from where they end, so a slider that took only the first press
    // would save 0.9 and 0.2 and fail.
    slide("OptMusicTrack", 0.9f, 0.4f);
    slide("OptSoundTrack", 0.2f, 0.7f);
    press("OptFullscreenButton");
    press("OptSizeButton");
    press("OptVsyncButton");
    press("OptFpsButton");
    press("OptMaxFpsButton");
    EXPECT_EQ(shownText("OptQualityValue"), "High") << "the renderer's own before any choice";
    press("OptQualityButton");
    EXPECT_EQ(shownText("OptMessage"), "Edge smoothing on a graphics card changes at the next start");
    press("OptQualityButton");
    EXPECT_EQ(shownText("OptQualityValue"), "Medium");
    press("OptKeyHorn");
    EXPECT_EQ(shownText("OptKeyHornValue"), "…") << "the row waits for its key";
    typeKey("J");
    EXPECT_EQ(shownText("OptKeyHornValue"), "J");
    EXPECT_EQ(shownText("OptSoundValue"), "70%");

    const nlohmann::json written = saved();
    // Floats near 0.4 lie about 3e-8 apart, so a tolerance of 1e-9 expects a rounded decimal in
    // the file, not the raw fraction under the pointer.
    EXPECT_NEAR(written.at("musicVolume").get<double>(), 0.4, 1e-9);
    EXPECT_NEAR(written.at("soundVolume").get<double>(), 0.7, 1e-9);
    EXPECT_EQ(written.at("fullscreen"), true);
    EXPECT_EQ(written.at("windowWidth"), 1920);
    EXPECT_EQ(written.at("windowHeight"), 1080);
    EXPECT_EQ(written.at("vsync"), false);
    EXPECT_EQ(written.at("showFps"), true);
    EXPECT_EQ(written.at("maxFps"), 30);
    EXPECT_EQ(written.at("keyHorn"), "J");
    EXPECT_EQ(written.at("graphicsQuality"), "medium");

    // The game started again: the shipped settings, then the player's file.
    Settings::clear();
    std::string error;
    ASSERT_TRUE(Settings::load(fs::path(NEXTSTOP_ASSETS_DIR) / "settings.json", false, error)) << error;
    // An empty list of problems means that the loader accepts everything the panel wrote.
    EXPECT_TRUE(PlayerSettings::load(file()).empty());
    // The new world has none of the old panel's objects, so the texts checked below must be filled
    // in from the loaded settings.
    newWorld();
    useDisplay();
    openFromMenu();
    EXPECT_EQ(shownText("OptMusicValue"), "40%");
    EXPECT_EQ(shownText("OptSizeValue"), "1920 × 1080");
    EXPECT_EQ(shownText("OptMaxFpsValue"), "30 per second");
    EXPECT_EQ(shownText("OptKeyHornValue"), "J");
    EXPECT_EQ(shownText("OptQualityValue"), "Medium");
    EXPECT_EQ(KeyBindings::keyOf(Action::Horn), "J");
    const FollowedOptions window = followedOptions({});
    EXPECT_EQ(window, (FollowedOptions{true, 1920, 1080, false, 30.0, true, GraphicsQuality::Medium}))
        << "what the window opens with";
}

TEST_F(OptionsPanelTest, ThePauseMenuOpensTheSamePanel) {
    load("Level1", 2);
    object("PausePanel").SetActive(true);
    run(2);
    press("PauseOptionsButton");
    ASSERT_TRUE(shown("OptCard"));
    // Saving must work from this scene as well, into the same player's file.
    press("OptFpsButton");
    EXPECT_EQ(saved().at("showFps"), true);
    press("OptBack");
    EXPECT_FALSE(shown("OptCard"));
    EXPECT_TRUE(shown("PausePanel")) << "back on the pause panel";
}

TEST_F(OptionsPanelTest, AKeyOfAnotherActionIsSwappedAndAReservedOneRefused) {
    openFromMenu();
    press("OptKeyCamera");
    // H belongs to the horn and C to the camera at the start. The swap leaves both actions with a
    // key and no key with two actions.
    typeKey("H");
    EXPECT_EQ(KeyBindings::keyOf(Action::Camera), "H");
    EXPECT_EQ(KeyBindings::keyOf(Action::Horn), "C") << "the horn took the camera's key";
    EXPECT_EQ(shownText("OptMessage"), "H was taken: Camera now uses it, Horn moved to C");
    EXPECT_EQ(shownText("OptKeyHornValue"), "C");

    press("OptKeyDrive");
    typeKey("Up");
    EXPECT_EQ(KeyBindings::keyOf(Action::Drive), "W") << "the arrows are the game's own";
    EXPECT_EQ(shownText("OptMessage"), "Up is kept for the game and cannot be bound");
    // A refused key leaves no trace in the file, not even the old binding written out.
    EXPECT_FALSE(saved().contains("keyDrive"));

    press("OptReset");
    for (const ActionInfo& a : KeyBindings::actions()) EXPECT_EQ(KeyBindings::keyOf(a.action), a.defaultKey) << a.id;
    const nlohmann::json written = saved();
    // Reset takes the entries out of the file instead of writing the default keys into it.
    EXPECT_FALSE(written.contains("keyCamera") || written.contains("keyHorn")) << written.dump();
    EXPECT_EQ(shownText("OptKeyCameraValue"), "C");
}

TEST_F(OptionsPanelTest, ControllersAreListedByNameOrSaidToBeNone) {
    openFromMenu();
    EXPECT_EQ(shownText("OptControllers"), "Controllers: none connected");
    // The cast holds because useDisplay() put a FixedDisplay there. The panel is then closed and
    // opened again, since the list is checked only as it stands on opening.
    static_cast<FixedDisplay&>(*world->services().display).pads = {"Pad One"};
    press("OptBack");
    press("SettingsOptions");
    EXPECT_EQ(shownText("OptControllers"), "Controllers: Pad One");
}

// The value is raw JSON text pasted into the file, so a string carries its own quotes: "\"loud\""
// is a string, "1.5" a number.
struct BadValue {
    const char* key;
    const char* value;  // JSON
};

class BadPlayerSettings : public OptionsPanelTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadPlayerSettings, AreReportedByKeyAndIgnoredWhileTheRestIsKept) {
    const BadValue& bad = GetParam();
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // load() reads it. The good entries let the test see that one bad value does not cost the
    // player the others.
    std::ofstream(file()) << "{\"soundVolume\": 0.25, \"keyHorn\": \"J\", \"" << bad.key << "\": " << bad.value << "}";
    const std::vector<std::string> problems = PlayerSettings::load(file());
    ASSERT_EQ(problems.size(), 1u) << bad.key;
    EXPECT_NE(problems[0].find(std::string("\"") + bad.key + "\""), std::string::npos) << problems[0];
    EXPECT_DOUBLE_EQ(Settings::number("soundVolume"), 0.25) << "the rest kept";
    EXPECT_EQ(KeyBindings::keyOf(Action::Horn), "J");
    // A bad value is dropped, not clamped: a musicVolume of 1.5 does not become 1.
    EXPECT_FALSE(Settings::has(bad.key)) << "ignored";
    EXPECT_EQ(KeyBindings::keyOf(Action::Camera), "C");
}

// The cases cover wrong types, numbers out of range, an unknown key and unusable bindings. "J" for
// the camera is bad only because the same file gives J to the horn. Keys repeat here, so the tests
// are named by index to keep the names unique.
INSTANTIATE_TEST_SUITE_P(
    PlayerSettings, BadPlayerSettings,
    ::testing::Values(BadValue{"musicVolume", "1.5"}, BadValue{"musicVolume", "\"loud\""},
                      BadValue{"windowWidth", "100"}, BadValue{"windowHeight", "700.5"},
                      BadValue{"maxFps", "-3"}, BadValue{"showFps", "1"}, BadValue{"colourScheme", "3"},
                      BadValue{"keyCamera", "\"Escape\""}, BadValue{"keyCamera", "\"J\""},
                      BadValue{"keyCamera", "[1]"}, BadValue{"graphicsQuality", "\"ultra\""},
                      BadValue{"graphicsQuality", "2"}),
    [](const ::testing::TestParamInfo<BadValue>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace nextstop::testing
