/*
 * Checks what the HUD does to the level's music player. The music button flips the stored "sound"
 * value between 0 and 1 and puts on the matching track from its start, while Resume, Restart,
 * mainMenu and Next only start music that has stopped. A test stores its values before loading the
 * level, lets the music run where its position matters, takes the step, then compares clip,
 * playing state and time.
 */
#include "level/GuiManager.h"

#include <functional>
#include <optional>
#include <string>

#include "GuiManagerFixture.h"
#include "platform/Button.h"
#include "platform/PlayerPrefs.h"

namespace nextstop::testing {
namespace {

// The HUD's own tracks are "HudSong1" and "HudSong2"; the music player starts on "Song1".
class GuiManagerMusic : public HudFixture {
protected:
    // Goes through the scene's button, so its wiring to the HUD is tested as well. A failed
    // assertion here ends only this helper, not the calling test.
    void pressMusic() { ASSERT_TRUE(object("MusicButton").GetComponent<Button>()->press()); }
};

// With nothing stored the button acts as if from 0: it stores 1 and picks HudSong2. After a second
// of play, a time of zero shows that the new track starts at its beginning.
TEST_F(GuiManagerMusic, FirstPressOnAFreshStoreSwitchesToTheSecondTrack) {
    loadLevel();
    runSeconds(1);
    pressMusic();
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 1);
    EXPECT_EQ(music().clip.name, "HudSong2");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().time(), 0.f);
}

// From a stored 1 the presses give 0 with HudSong1, then 1 with HudSong2.
TEST_F(GuiManagerMusic, TwoPressesComeBackToTheFirstTrackAndTheStoredValue) {
    PlayerPrefs::SetInt("sound", 1);
    loadLevel();
    pressMusic();
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 0);
    EXPECT_EQ(music().clip.name, "HudSong1");
    runSeconds(1);
    pressMusic();
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 1);
    EXPECT_EQ(music().clip.name, "HudSong2");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().time(), 0.f);
}

TEST_F(GuiManagerMusic, StartsTheChosenTrackWhenTheMusicWasStopped) {
    loadLevel();
    hud().Pause();
    ASSERT_FALSE(music().isPlaying());
    pressMusic();
    EXPECT_EQ(music().clip.name, "HudSong2");
    EXPECT_TRUE(music().isPlaying());
}

// A value of 5 matches neither track, so the number, the clip and the playing position all stay as
// they were.
TEST_F(GuiManagerMusic, AStoredValueOtherThanZeroOrOneMakesTheButtonDoNothing) {
    PlayerPrefs::SetInt("sound", 5);
    loadLevel();
    runSeconds(1);
    float played = music().time();
    pressMusic();
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 5);
    EXPECT_EQ(music().clip.name, "Song1");
    EXPECT_FLOAT_EQ(music().time(), played);
}

// Resume, restart, main menu and next level start stopped music and leave playing music alone.
struct KeepCase {
    const char* step;
    std::function<void(GuiManager&)> run;
};

class GuiManagerKeepsMusic : public GuiManagerMusic, public ::testing::WithParamInterface<KeepCase> {};

// The player starts the clip it already holds, Song1, from the beginning; none of these steps
// picks a HUD track.
TEST_P(GuiManagerKeepsMusic, StartsStoppedMusic) {
    loadLevel();
    runSeconds(1);
    music().Stop();
    GetParam().run(hud());
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip.name, "Song1");
    EXPECT_EQ(music().time(), 0.f);
}

// No frame runs between the two readings, so an equal time means that the step itself did not
// restart the track.
TEST_P(GuiManagerKeepsMusic, LeavesPlayingMusicAlone) {
    loadLevel();
    runSeconds(1);
    float played = music().time();
    GetParam().run(hud());
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().time(), played);
}

INSTANTIATE_TEST_SUITE_P(Steps, GuiManagerKeepsMusic,
                         ::testing::Values(KeepCase{"Resume", [](GuiManager& h) { h.Resume(); }},
                                           KeepCase{"Restart", [](GuiManager& h) { h.Restart(); }},
                                           KeepCase{"mainMenu", [](GuiManager& h) { h.mainMenu(); }},
                                           KeepCase{"Next", [](GuiManager& h) { h.Next(); }}),
                         [](const auto& info) { return std::string(info.param.step); });

// One second is played before the change and only two frames after it, so a time above 1 shows the
// same player carrying on; a new one would be near zero.
TEST_F(GuiManagerMusic, MusicPlaysOnIntoTheNextLevel) {
    PlayerPrefs::SetInt("OpenedLevel", 1);
    loadLevel();
    runSeconds(1);
    hud().Next();
    run(2);  // the load, then the end of Level2's own music player
    ASSERT_EQ(world->sceneName(), "Level2");
    EXPECT_EQ(world->FindGameObjectsWithTag("Music").size(), 1u);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_GT(music().time(), 1.f);
}

}  // namespace
}  // namespace nextstop::testing
