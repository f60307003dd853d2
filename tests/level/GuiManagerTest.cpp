/*
 * Exercises the in-level HUD in loaded or hand-built scenes: choosing the saved bus, pausing,
 * resuming, restarting, quitting, going on to the next level and opening the settings. A test
 * first puts preferences and static flags in place, then calls HUD methods directly and compares
 * time scale, audio, panels, adverts and analytics events. The ads() and events() helpers hand
 * over what gathered since their last call, so a bare call throws away what the setup produced.
 * Scene changes are only requested by the HUD calls; frames must run before the new scene can be
 * checked.
 */
#include "level/GuiManager.h"

#include <optional>
#include <string>
#include <vector>

#include "GuiManagerFixture.h"
#include "level/levelFail.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "vehicle/ControlSelection.h"

namespace nextstop::testing {
namespace {

using Strings = std::vector<std::string>;
using GuiManagerSteps = HudFixture;

// GoogleTest accepts only letters, digits and underscores in a parameter name, so 2 becomes
// "Saved2" and a missing key "Absent"; a negative value would give an invalid name.
std::string optionalName(const std::optional<int>& v) { return v ? "Saved" + std::to_string(*v) : "Absent"; }

// --- at creation: the saved bus ---------------------------------------------------------------

class GuiManagerCreation : public HudFixture, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(GuiManagerCreation, ActivatesExactlyTheSavedBus) {
    if (GetParam()) PlayerPrefs::SetInt("CarColor", *GetParam());
    // A missing key counts as bus 0, so the "Absent" and "Saved0" cases expect the same result.
    int expected = GetParam().value_or(0);
    // The designer left all three active.
    load("Level1");
    EXPECT_EQ(hud().currentIndex, expected);
    // Looks at the unchosen buses too: with 2 saved, Bus0 and Bus1 must have been switched off.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(active("Bus" + std::to_string(i)), i == expected) << "Bus" << i;
}

INSTANTIATE_TEST_SUITE_P(CarColor, GuiManagerCreation,
                         ::testing::Values(std::nullopt, std::optional<int>(0), std::optional<int>(1),
                                           std::optional<int>(2)),
                         [](const auto& info) { return optionalName(info.param); });

// --- at start: the level is in play -------------------------------------------------------------

TEST_F(GuiManagerSteps, StartPutsTheLevelInPlayAndKeepsTheChosenScheme) {
    // These statics outlive a scene. The first three get the opposite of what is expected after
    // the load, so the checks prove that starting the HUD wrote them; tilt is set because it must
    // survive.
    GuiManager::isControl = true;
    GuiManager::undoRes = true;
    AudioListener::pause = true;
    ControlSelection::tilt = true;
    load("Level1");
    EXPECT_EQ(GuiManager::instance.get(), &hud());
    EXPECT_TRUE(GuiManager::steer);
    EXPECT_FALSE(GuiManager::isControl);
    EXPECT_FALSE(GuiManager::undoRes);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_TRUE(ControlSelection::simple);
    EXPECT_TRUE(ControlSelection::tilt);
    EXPECT_FALSE(ControlSelection::steering);
    // The colours mark the buttons scheme as selected although tilt is still true, so the
    // highlight does not follow that flag.
    EXPECT_EQ(object("CtrlButtons").GetComponent<Image>()->color, Color::green());
    EXPECT_EQ(object("CtrlTilt").GetComponent<Image>()->color, Color::black());
    EXPECT_EQ(object("CtrlWheel").GetComponent<Image>()->color, Color::black());
}

// A scene with only the HUD, so that nothing else sets the time scale.
TEST_F(GuiManagerSteps, StartSetsTheTimeScaleToOne) {
    load("Street");
    // Zeroed after the scene is up, so only the start of the HUD built next can bring it back to
    // 1.
    Time::timeScale = 0.f;
    GuiManager& built = buildHud();
    run(1);
    EXPECT_EQ(GuiManager::instance.get(), &built);
    EXPECT_EQ(Time::timeScale, 1.f);
}

// --- pause and resume -----------------------------------------------------------------------------

TEST_F(GuiManagerSteps, PauseStopsEverythingAndAsksForTheLargeAdverts) {
    loadLevel();
    // A pause image that has played to its end once.
    Tween& tween = *object("PauseImg").GetComponent<Tween>();
    object("PausePanel").SetActive(true);
    tween.Restart();
    runSeconds(1);
    object("PausePanel").SetActive(false);
    // Guards the later check: from full scale, a reading of 0.5 can only mean that the tween was
    // started again.
    ASSERT_EQ(object("PauseImg").localScale(), (Vector3{1, 1, 1}));
    ads();

    hud().Pause();
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_TRUE(active("PromoPanel"));
    EXPECT_TRUE(tween.playing());
    EXPECT_EQ(object("PauseImg").localScale(), (Vector3{0.5f, 0.5f, 1})) << "played again from its beginning";
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(Time::timeScale, 0.f);
    // The list is compared in order: the small banner goes before the large one and the fullscreen
    // advert are requested.
    EXPECT_EQ(ads(), (Strings{"small_banner_hide", "large_banner_show", "fullscreen"}));
    EXPECT_EQ(events(), Strings{});
}

TEST_F(GuiManagerSteps, PauseWithoutAMusicPlayerStillPauses) {
    loadLevel();
    // Switches the player off instead of removing it; the pause must still get as far as the time
    // scale and the adverts.
    musicPlayer().SetActive(false);
    hud().Pause();
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_EQ(ads(), (Strings{"small_banner_hide", "large_banner_show", "fullscreen"}));
}

TEST_F(GuiManagerSteps, ResumeRestartsTheMusicAndClosesThePause) {
    loadLevel();
    // Moves the music away from its beginning, so that a position of 0 after Resume shows a
    // restart and not a continuation.
    runSeconds(2);
    hud().Pause();
    runSeconds(1);
    ads();

    hud().Resume();
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip.name, "Song1");
    EXPECT_EQ(music().time(), 0.f) << "from the beginning of its clip";
    EXPECT_FALSE(active("PausePanel"));
    EXPECT_FALSE(active("PromoPanel"));
    EXPECT_EQ(ads(), (Strings{"large_banner_hide", "small_banner_show"}));
}

// --- leaving the level -------------------------------------------------------------------------------

class GuiManagerRestart : public HudFixture, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(GuiManagerRestart, ReloadsTheLevelAndReportsTheOpenedLevel) {
    // The scene is Level1 in each case, so a saved 7 giving "level_start 7" shows that Restart
    // reports the preference and not the scene. A missing key is reported as 0.
    if (GetParam()) PlayerPrefs::SetInt("OpenedLevel", *GetParam());
    loadLevel();
    hud().Pause();
    ads();
    // Cleared beforehand so that finding it true again shows that Restart sets it.
    levelFail::wheelGui = false;
    // The reloaded scene has a HUD of the same name, so only a reference that turns false with the
    // old object can tell the two apart.
    Ref<GameObject> oldHud = &object("HUD");

    hud().Restart();
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(GuiManager::steer);
    EXPECT_TRUE(music().isPlaying());
    // No frame has run since Restart, so this is still the old scene's image, shown while the load
    // is pending.
    EXPECT_TRUE(active("LoadingImg"));
    EXPECT_EQ(events(), Strings{"level_start " + std::to_string(GetParam().value_or(0))});
    EXPECT_TRUE(levelFail::wheelGui);
    EXPECT_EQ(ads(), (Strings{"large_banner_hide", "small_banner_show"}));

    run(2);  // the load, then the end of the reloaded scene's own music player
    EXPECT_EQ(world->sceneName(), "Level1");
    EXPECT_FALSE(oldHud) << "the scene was loaded again";
    EXPECT_FALSE(active("LoadingImg"));
}

INSTANTIATE_TEST_SUITE_P(OpenedLevel, GuiManagerRestart,
                         ::testing::Values(std::nullopt, std::optional<int>(1), std::optional<int>(7)),
                         [](const auto& info) { return optionalName(info.param); });

TEST_F(GuiManagerSteps, MainMenuQuitsTheLevelForTheFrontEnd) {
    loadLevel();
    hud().Pause();
    ads();
    levelFail::wheelGui = false;

    hud().mainMenu();
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(GuiManager::steer);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(active("LoadingImg"));
    EXPECT_EQ(events(), Strings{"level_quit 1"});
    EXPECT_EQ(ads(), (Strings{"large_banner_hide", "small_banner_show"}));
    EXPECT_TRUE(levelFail::wheelGui);

    run(1);
    EXPECT_EQ(world->sceneName(), "TruckSelection");
}

TEST_F(GuiManagerSteps, MainMenuSendsTheDueLevelFailOnceAfterTheQuit) {
    loadLevel();
    // Stands in for a bar that ran full, which leaves this flag set until the level is quit.
    levelFail::once = true;
    hud().mainMenu();
    EXPECT_EQ(events(), (Strings{"level_quit 1", "level_fail 1"}));
    EXPECT_FALSE(levelFail::once);

    // No frame has run, so Level1 is still the running scene and the quit is reported again; the
    // fail is not, because the first call cleared the flag.
    hud().mainMenu();
    EXPECT_EQ(events(), Strings{"level_quit 1"});
}

// One row of the next-level table. From 14 the preference becomes 15 and Level15 loads; from 15 it
// stays 15, and the front end opens with no event and no loading image.
struct NextCase {
    // Empty means that the key is not written at all, which leads to Level1.
    std::optional<int> opened;
    const char* scene;
    int openedAfter;
    Strings events;
    bool loadingShown;
};

class GuiManagerNext : public HudFixture, public ::testing::WithParamInterface<NextCase> {};

TEST_P(GuiManagerNext, GoesOnToTheNextLevel) {
    const NextCase& c = GetParam();
    if (c.opened) PlayerPrefs::SetInt("OpenedLevel", *c.opened);
    loadLevel();
    // Stopped so that music playing afterwards must have been started by Next.
    music().Stop();

    hud().Next();
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(GuiManager::steer);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(PlayerPrefs::GetInt("OpenedLevel"), c.openedAfter);
    // The event carries the scene name, as in "level_start Level2", where Restart sends the bare
    // number.
    EXPECT_EQ(events(), c.events);
    EXPECT_EQ(active("LoadingImg"), c.loadingShown);
    // The reverse order of Restart and mainMenu: here the small banner is shown before the large
    // one is hidden.
    EXPECT_EQ(ads(), (Strings{"small_banner_show", "large_banner_hide"}));

    run(2);  // the load, then the end of the new scene's own music player, if any
    EXPECT_EQ(world->sceneName(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(
    OpenedLevel, GuiManagerNext,
    ::testing::Values(NextCase{std::nullopt, "Level1", 1, {"level_start Level1"}, true},
                      NextCase{1, "Level2", 2, {"level_start Level2"}, true},
                      NextCase{9, "Level10", 10, {"level_start Level10"}, true},
                      NextCase{14, "Level15", 15, {"level_start Level15"}, true},
                      NextCase{15, "TruckSelection", 15, {}, false}),
    [](const auto& info) { return optionalName(info.param.opened); });

// --- the settings panel ---------------------------------------------------------------------------------

TEST_F(GuiManagerSteps, SettingsPanelStopsTheLevelWhileOpen) {
    loadLevel();
    hud().setting();
    EXPECT_TRUE(active("SettingsPanel"));
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_TRUE(GuiManager::isControl);
    // Unlike Pause, the settings panel stops only game time: sound goes on and no advert is
    // requested.
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(ads(), Strings{});

    hud().BackPressed();
    EXPECT_FALSE(active("SettingsPanel"));
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(GuiManager::isControl);
    EXPECT_EQ(ads(), Strings{});
}

TEST_F(GuiManagerSteps, ClosingSettingsOverThePausePanelRunsTheLevelButLeavesThePause) {
    loadLevel();
    hud().Pause();
    ads();
    hud().setting();
    hud().BackPressed();
    // BackPressed sets the scale to 1 whatever it was before the panel opened, here 0 from Pause,
    // and leaves the audio pause and the pause panel alone.
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_EQ(ads(), Strings{});
}

// --- the level number comes from the running scene's name -------------------------------------------------

struct SceneCase {
    const char* scene;
    // Empty for a scene that is not a numbered level; quitting or failing there sends no event.
    std::optional<int> level;
};

class GuiManagerScenes : public HudFixture, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(GuiManagerScenes, QuitAndFailEventsCarryTheSceneLevelAndRestartTheOpenedOne) {
    const SceneCase& c = GetParam();
    load("Level1");  // brings the music player
    load(c.scene);
    GuiManager& built = buildHud();
    // A number that differs from most of the scenes: in Level9, quit and fail must say 9 while
    // Restart says 4.
    PlayerPrefs::SetInt("OpenedLevel", 4);
    events();
    // For Level12, "level_quit" becomes "level_quit 12"; for Street the list is empty.
    auto expected = [&](const char* name) {
        return c.level ? Strings{std::string(name) + " " + std::to_string(*c.level)} : Strings{};
    };

    // The three calls follow each other without a frame between them, so the scene under test is
    // still running for each, even though a load has been requested.
    built.mainMenu();
    EXPECT_EQ(events(), expected("level_quit"));
    built.Undorespawn();
    EXPECT_EQ(events(), expected("level_fail"));
    built.Restart();
    EXPECT_EQ(events(), Strings{"level_start 4"});
}

// All fifteen levels are listed because "Level1" is also the beginning of "Level10" to "Level15",
// which a loose match on the name would mix up.
INSTANTIATE_TEST_SUITE_P(
    Scenes, GuiManagerScenes,
    ::testing::Values(SceneCase{"Level1", 1}, SceneCase{"Level2", 2}, SceneCase{"Level3", 3},
                      SceneCase{"Level4", 4}, SceneCase{"Level5", 5}, SceneCase{"Level6", 6},
                      SceneCase{"Level7", 7}, SceneCase{"Level8", 8}, SceneCase{"Level9", 9},
                      SceneCase{"Level10", 10}, SceneCase{"Level11", 11}, SceneCase{"Level12", 12},
                      SceneCase{"Level13", 13}, SceneCase{"Level14", 14}, SceneCase{"Level15", 15},
                      SceneCase{"FreeMode", std::nullopt}, SceneCase{"Street", std::nullopt},
                      SceneCase{"TruckSelection", std::nullopt}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace nextstop::testing
