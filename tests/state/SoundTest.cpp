/*
 * Checks the music player that outlives scene loads: which object stays registered, which track it
 * begins with, and what PlayMusic and StopMusic do to its source. The helpers look the player up
 * by its "Music" tag on every call, so they follow whichever object holds the tag at that moment.
 * The saved "sound" value has to be set before load(), because the track is chosen while the first
 * scene starts. Two tables of cases cover that first choice and the restart of a stopped source.
 */
#include "state/sound.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "support/LevelFixture.h"

namespace nextstop::testing {
namespace {

// The fixture's music player plays "Song1" by itself (looping) from the moment it is made;
// its tracks are "Song1" and "Song2".
class MusicPlayer : public LevelFixture {
protected:
    // Throws when no object has the tag, so a lost player fails the test with a message instead of
    // a null dereference in source() or music().
    GameObject& player() {
        GameObject* p = world->FindWithTag("Music");
        if (!p) throw std::runtime_error("no music player");
        return *p;
    }
    AudioSource& source() { return *player().GetComponent<AudioSource>(); }
    sound& music() { return *player().GetComponent<sound>(); }
    int musicPlayers() { return static_cast<int>(world->FindGameObjectsWithTag("Music").size()); }
};

TEST_F(MusicPlayer, FirstOneIsRegisteredAndTakesItsOwnSource) {
    load("Level1");
    EXPECT_EQ(sound::_instance.get(), &music());
    EXPECT_EQ(music()._audioSource.get(), &source());
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(MusicPlayer, SurvivesSceneChangesAndLaterCopiesRemoveThemselves) {
    load("Level1");
    // Kept as an address, because only identity shows that the first player survived; a
    // replacement would carry the same tag and components.
    GameObject* first = &player();
    runSeconds(2);
    float playedBefore = source().time();

    load("Level2");
    EXPECT_NE(find("Marker"), nullptr) << "Level2 did load";
    EXPECT_EQ(musicPlayers(), 1);
    EXPECT_EQ(&player(), first);
    EXPECT_EQ(sound::_instance.get(), first->GetComponent<sound>());
    EXPECT_TRUE(source().isPlaying());
    EXPECT_GT(source().time(), playedBefore) << "the music was not restarted";

    load("Street");
    load("Level1");
    EXPECT_EQ(musicPlayers(), 1);
    EXPECT_EQ(&player(), first);
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(MusicPlayer, PlayMusicWhilePlayingChangesNothing) {
    // Saved track 1 makes the run begin with "Song2", which differs from the designer's "Song1",
    // so a PlayMusic that reset the clip would show.
    PlayerPrefs::SetInt("sound", 1);
    load("Level1");
    runSeconds(1);
    float played = source().time();
    music().PlayMusic();
    EXPECT_EQ(source().clip.name, "Song2");
    EXPECT_FLOAT_EQ(source().time(), played);
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(MusicPlayer, StopMusicStopsTheSource) {
    load("Level1");
    music().StopMusic();
    EXPECT_FALSE(source().isPlaying());
}

// The run begins with the track saved last time; a value the game never writes leaves the
// designer's clip. Only the first player chooses: a later scene's copy changes nothing.
struct StartCase {
    int saved;
    const char* playing;
};

class MusicPlayerFirstTrack : public MusicPlayer, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MusicPlayerFirstTrack, StartsWithTheSavedTrack) {
    PlayerPrefs::SetInt("sound", GetParam().saved);
    load("Level1");
    EXPECT_EQ(source().clip.name, GetParam().playing);
    EXPECT_TRUE(source().isPlaying());
    // load() has already run a frame, so the time may be slightly above zero.
    EXPECT_LT(source().time(), 0.5f) << "from its beginning";
    runSeconds(1);
    // Saves a different valid track before the next scene: 0 becomes 1, 1 becomes 0 and 7 becomes
    // 1. If the later copy made its own choice, the clip would change.
    PlayerPrefs::SetInt("sound", GetParam().saved == 1 ? 0 : 1);
    load("Level2");
    EXPECT_EQ(source().clip.name, GetParam().playing) << "a later scene's player restarted the music";
    EXPECT_GT(source().time(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MusicPlayerFirstTrack,
                         ::testing::Values(StartCase{0, "Song1"}, StartCase{1, "Song2"}, StartCase{7, "Song1"}),
                         [](const auto& info) { return "Saved" + std::to_string(info.param.saved); });

// A stopped source starts again with the clip it holds; the saved track only counts when the
// source has no clip to start with.
struct PlayCase {
    const char* clip;  // "" for none
    int track;         // the saved "sound"
    const char* playing;
    bool plays;
};

class MusicPlayerStarts : public MusicPlayer, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(MusicPlayerStarts, PlayMusicOnAStoppedSource) {
    const PlayCase& c = GetParam();
    PlayerPrefs::SetInt("sound", c.track);
    load("Level1");
    runSeconds(1);
    // The first scene has already started a track; swapping the clip is what leaves the source
    // stopped, as the assertion below confirms. An empty name gets length 0 and stands for no
    // clip.
    source().setClip(AudioClip{c.clip, c.clip[0] ? 60.f : 0.f});
    ASSERT_FALSE(source().isPlaying());

    music().PlayMusic();
    EXPECT_EQ(source().isPlaying(), c.plays);
    EXPECT_EQ(source().clip.name, c.playing);
    EXPECT_EQ(source().time(), 0.f) << "from the beginning";
}

// "Song2" with track 0 shows that the held clip wins over the saved one. With no clip and track 2
// there is nothing to fall back on, so the source stays silent.
INSTANTIATE_TEST_SUITE_P(Cases, MusicPlayerStarts,
                         ::testing::Values(PlayCase{"Song1", 0, "Song1", true},
                                           PlayCase{"Song1", 1, "Song1", true},
                                           PlayCase{"Song2", 0, "Song2", true},
                                           PlayCase{"", 0, "Song1", true},
                                           PlayCase{"", 1, "Song2", true},
                                           PlayCase{"", 2, "", false}),
                         [](const auto& info) {
                             std::string clip = info.param.clip[0] ? info.param.clip : "NoClip";
                             return clip + "Track" + std::to_string(info.param.track);
                         });

}  // namespace
}  // namespace nextstop::testing
