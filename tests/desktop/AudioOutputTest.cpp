#include "desktop/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/World.h"

namespace nextstop {
namespace {

namespace fs = std::filesystem;

bool anyMentions(const std::vector<std::string>& lines, const std::string& word) {
    for (auto& l : lines)
        if (l.find(word) != std::string::npos) return true;
    return false;
}

class AudioOutputTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioListener::Reset();
        AssetCatalog::clear();
        Settings::clear();
        Log::Reset();
        std::string error;
        ASSERT_TRUE(AssetCatalog::loadFile(fs::path(NEXTSTOP_ASSETS_DIR) / "scenes" / "catalog.json", error)) << error;
        static int counter = 0;
        scratch_ = fs::path(testing::TempDir()) /
                   ("nextstop-audio-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(scratch_);
    }
    void TearDown() override {
        out_.close();
        fs::remove_all(scratch_);
        AudioListener::Reset();
        AssetCatalog::clear();
        Settings::clear();
    }

    void open(const fs::path& dir = NEXTSTOP_SOUNDS_DIR) {
        std::string error;
        ASSERT_TRUE(out_.open(dir, error)) << error;
    }
    AudioSource* source(const std::string& clip, bool loop = false) {
        auto* s = world_.CreateGameObject("Bus")->AddComponent<AudioSource>();
        s->setClip(AssetCatalog::clip(clip));
        s->loop = loop;
        return s;
    }
    AudioClip clip(const std::string& name) { return *AssetCatalog::clip(name); }
    // One frame of the game, then the output follows it.
    void step(float dt = 0.1f) {
        world_.Frame(dt);
        out_.update(world_, false);
    }

    World world_;
    AudioOutput out_;
    fs::path scratch_;
};

TEST_F(AudioOutputTest, OpensTheDummyDriverAndClosesAgain) {
    EXPECT_EQ(out_.driver(), "");
    open();
    EXPECT_EQ(out_.driver(), "dummy");
    out_.close();
    EXPECT_EQ(out_.driver(), "");
    open();  // the subsystem comes back for a second session
    EXPECT_EQ(out_.driver(), "dummy");
}

TEST_F(AudioOutputTest, WithoutADeviceFallsBackToTheDummyDriverForThatSessionOnly) {
    setenv("SDL_AUDIODRIVER", "nosuchdevice", 1);
    Log::Take();
    open();
    EXPECT_EQ(out_.driver(), "dummy");
    EXPECT_TRUE(anyMentions(Log::Take(), "no device"));
    out_.close();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (scratch_ / "mixed.raw").c_str(), 1);
    open();
    EXPECT_EQ(out_.driver(), "disk");
}

TEST_F(AudioOutputTest, APlayedClipTakesAChannelAndARestartKeepsToOne) {
    open();
    AudioSource* horn = source("Horn1");
    horn->Play();
    EXPECT_EQ(out_.playingChannels(), 0);  // nothing before the frame takes the start in
    step();
    EXPECT_EQ(out_.playingChannels(), 1);
    horn->Play();
    step();
    EXPECT_EQ(out_.playingChannels(), 1);
}

struct Ending {
    const char* name;
    std::function<void(World&, AudioSource&)> act;
    int channelsLeft;  // of a looping main clip and one one-shot
};

class AudioOutputEnding : public AudioOutputTest, public testing::WithParamInterface<Ending> {};

TEST_P(AudioOutputEnding, HaltsTheChannelsOfWhatStopped) {
    open();
    AudioSource* s = source("Music1", true);
    s->Play();
    s->PlayOneShot(clip("Horn2"));
    step();
    ASSERT_EQ(out_.playingChannels(), 2);
    GetParam().act(world_, *s);
    step();
    EXPECT_EQ(out_.playingChannels(), GetParam().channelsLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AudioOutputEnding,
    testing::Values(
        Ending{"Stop", [](World&, AudioSource& s) { s.Stop(); }, 0},
        Ending{"Destroy", [](World& w, AudioSource& s) { w.Destroy(&s.gameObject()); }, 0},
        Ending{"Deactivate", [](World&, AudioSource& s) { s.gameObject().SetActive(false); }, 0},
        Ending{"NewClip", [](World&, AudioSource& s) { s.setClip(AssetCatalog::clip("Horn3")); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The source's clock ends a clip about a frame before the mixer does: that tail is let play,
// while a clip cut short in the game (the catalogue says it is shorter) is halted.
TEST_F(AudioOutputTest, AClipOverInTheGameRunsOutOnlyNearItsEnd) {
    for (float gameLength : {32.f, 5.f}) {
        SCOPED_TRACE(gameLength);
        AssetCatalog::defineClip("Music1", gameLength);
        open();
        AudioSource* s = source("Music1");
        s->Play();
        step();
        for (int frames = 0; s->isPlaying() && frames < 400; ++frames) step();
        ASSERT_FALSE(s->isPlaying());
        step();
        EXPECT_EQ(out_.playingChannels(), gameLength == 32.f ? 1 : 0);
        out_.close();
    }
}

// Of two one-shots of one clip the earlier ends first; the later one's channel stays.
TEST_F(AudioOutputTest, TheOneShotThatEndedIsTheOneHalted) {
    AssetCatalog::defineClip("Horn3", 0.3f);  // the file is 1.2 s: the mixer is far from done
    open();
    AudioSource* s = source("Horn1");
    s->PlayOneShot(clip("Horn3"));
    step();
    s->PlayOneShot(clip("Horn3"));
    step();
    ASSERT_EQ(out_.playingChannels(), 2);
    ASSERT_TRUE(Mix_Playing(0) && Mix_Playing(1));  // the first free channel each time
    step();  // the first is over in the game
    EXPECT_EQ(out_.playingChannels(), 1);
    EXPECT_FALSE(Mix_Playing(0));
    EXPECT_TRUE(Mix_Playing(1));
}

TEST_F(AudioOutputTest, TheGlobalPauseHoldsChannelsAndDelaysStarts) {
    open();
    AudioListener::pause = true;
    AudioSource* horn = source("Horn1");
    horn->Play();
    step();
    EXPECT_EQ(out_.playingChannels(), 0);  // its clock stands still, so it has not begun
    AudioListener::pause = false;
    step();
    EXPECT_EQ(out_.playingChannels(), 1);
    EXPECT_EQ(Mix_Paused(-1), 0);
    AudioListener::pause = true;
    step();
    EXPECT_EQ(Mix_Paused(-1), 1);
    AudioListener::pause = false;
    step();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(AudioOutputTest, AHeldGamePausesEveryChannelUntilLetGo) {
    open();
    source("Music1", true)->Play();
    source("Horn1")->Play();
    step();
    ASSERT_EQ(out_.playingChannels(), 2);
    ASSERT_EQ(Mix_Paused(-1), 0);
    for (int pass = 0; pass < 3; ++pass) out_.update(world_, true);  // no frames meanwhile
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(out_.playingChannels(), 2) << "paused, neither halted nor begun again";
    AudioListener::pause = true;
    step();
    EXPECT_EQ(Mix_Paused(-1), 2) << "the game's own pause still holds";
    AudioListener::pause = false;
    step();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(out_.playingChannels(), 2);
}

struct Loudness {
    const char* clip;
    float sourceVolume, master;
    double musicSetting, soundSetting;
    int expected;  // of MIX_MAX_VOLUME (128)
};

class AudioOutputVolume : public AudioOutputTest, public testing::WithParamInterface<Loudness> {};

TEST_P(AudioOutputVolume, IsTheSourcesTimesTheListenersTimesTheSetting) {
    const Loudness& l = GetParam();
    Settings::set("musicVolume", l.musicSetting);
    Settings::set("soundVolume", l.soundSetting);
    AudioListener::volume = l.master;
    open();
    AudioSource* s = source(l.clip);
    s->volume = l.sourceVolume;
    s->Play();
    step();
    ASSERT_EQ(out_.playingChannels(), 1);
    EXPECT_EQ(Mix_Volume(0, -1), l.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, AudioOutputVolume,
    testing::Values(Loudness{"Horn1", 1, 1, 1, 1, 128}, Loudness{"Horn1", 0.5f, 0.5f, 1, 1, 32},
                    Loudness{"Horn1", 1, 1, 0.25, 0.5, 64}, Loudness{"Music1", 1, 1, 0.25, 0.5, 32},
                    Loudness{"Horn1", 1, 0, 1, 1, 0}));

TEST_F(AudioOutputTest, AClipWithoutAFileIsSilentAndLoggedOnce) {
    AssetCatalog::defineClip("Gong", 1);
    open();
    Log::Take();
    AudioSource* gong = source("Gong");
    for (int round = 0; round < 2; ++round) {
        gong->Play();
        step();
        EXPECT_EQ(out_.playingChannels(), 0);
    }
    auto lines = Log::Take();
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(anyMentions(lines, "Gong"));
}

TEST_F(AudioOutputTest, AFolderWithoutSoundsStillOpensAndPlaysNothing) {
    for (const fs::path& dir : {scratch_, scratch_ / "absent"}) {
        SCOPED_TRACE(dir);
        Log::Take();
        open(dir);
        EXPECT_EQ(out_.driver(), "dummy");
        AudioSource* horn = source("Horn1");
        horn->Play();
        step();
        EXPECT_EQ(out_.playingChannels(), 0);
        EXPECT_TRUE(anyMentions(Log::Take(), "Horn1"));
        out_.close();
    }
}

// --- heard through SDL's disk driver, which writes the mixed signal to a file -------------------

class AudioOutputHeard : public AudioOutputTest {
protected:
    void SetUp() override {
        AudioOutputTest::SetUp();
        file_ = scratch_ / "mixed.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        open();
        ASSERT_EQ(out_.driver(), "disk");
    }
    // Closing flushes the file; the mixer writes signed 16-bit stereo.
    std::vector<int16_t> heard() {
        out_.close();
        std::ifstream in(file_, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    fs::path file_;
};

size_t loudSamples(const std::vector<int16_t>& s) {
    size_t n = 0;
    for (int16_t x : s) n += std::abs(int(x)) > 500;
    return n;
}

TEST_F(AudioOutputHeard, APlayedHornReachesTheDevice) {
    source("Horn1")->Play();
    step();
    SDL_Delay(300);
    EXPECT_GT(loudSamples(heard()), 1000u);
}

TEST_F(AudioOutputHeard, ThePauseSilencesWhatFollows) {
    source("Music1", true)->Play();
    step();
    SDL_Delay(300);
    AudioListener::pause = true;
    step();
    SDL_Delay(600);
    std::vector<int16_t> s = heard();
    EXPECT_GT(loudSamples(s), 1000u);
    size_t silentTail = 0;
    while (silentTail < s.size() && s[s.size() - 1 - silentTail] == 0) ++silentTail;
    EXPECT_GT(silentTail, size_t(44100 * 2 / 10)) << "of " << s.size();  // over 0.1 s
}

}  // namespace
}  // namespace nextstop
