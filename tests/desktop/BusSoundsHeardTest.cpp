// The first level driven by the autopilot and heard through SDL's disk driver, the way the
// game mixes it: the engine's note climbs as the bus gets going, and the audio pause leaves
// the recording silent. The music is turned down so that the engine is what is measured.

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "desktop/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "vehicle/Autopilot.h"
#include "vehicle/BusDriver.h"

namespace nextstop {
namespace {

namespace fs = std::filesystem;

constexpr double kRate = 44100;

// The strength of `hz` in a stretch of mono samples (Goertzel).
double strength(const std::vector<float>& s, size_t from, size_t count, double hz) {
    const double k = 2 * std::cos(2 * 3.14159265358979323846 * hz / kRate);
    double a = 0, b = 0;
    for (size_t i = from; i < from + count; ++i) {
        const double c = s[i] + k * a - b;
        b = a;
        a = c;
    }
    return a * a + b * b - k * a * b;
}

// The loudest whole frequency between 30 and 200 Hz: where the engine's note lives.
int dominant(const std::vector<float>& s, size_t from, size_t count) {
    int best = 0;
    double bestStrength = -1;
    for (int hz = 30; hz <= 200; ++hz)
        if (double v = strength(s, from, count, hz); v > bestStrength) bestStrength = v, best = hz;
    return best;
}

class BusSoundsHeard : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllClasses();
        AudioListener::Reset();
        Log::Reset();
        Settings::clear();
        Settings::set("musicVolume", 0);
        dir_ = fs::path(::testing::TempDir()) / ("nextstop-bus-heard-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::string error;
        ASSERT_TRUE(library_.open(fs::path(NEXTSTOP_ASSETS_DIR) / "scenes", error)) << error;
        library_.install(world_);
        ASSERT_TRUE(world_.loadNow("Level1", &error)) << error;
        Autopilot::engage(world_, true);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir_ / "heard.raw").c_str(), 1);
        ASSERT_TRUE(out_.open(NEXTSTOP_SOUNDS_DIR, error)) << error;
        ASSERT_EQ(out_.driver(), "disk");
        started_ = SDL_GetTicks();
    }
    void TearDown() override {
        out_.close();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioListener::Reset();
        Settings::clear();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Plays for `ms` of wall time, the game running two frames of 1/60 s for each mixer
    // update, so the drive gets going in a few seconds.
    void play(Uint32 ms) {
        const Uint32 until = SDL_GetTicks() + ms;
        while (SDL_GetTicks() < until) {
            world_.Frame(1.f / 60);
            world_.Frame(1.f / 60);
            out_.update(world_, false);
            SDL_Delay(16);
        }
    }
    // Seconds of the recording since the output opened.
    double now() const { return (SDL_GetTicks() - started_) / 1000.0; }

    // Closing flushes the file; the mixer writes signed 16-bit samples on as many channels as
    // it opened with, here folded to one.
    std::vector<float> heard() {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&rate, &format, &channels) || channels < 1) channels = 2;
        out_.close();
        std::ifstream in(dir_ / "heard.raw", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        std::vector<float> mono(samples.size() / static_cast<size_t>(channels));
        for (size_t i = 0; i < mono.size(); ++i)
            for (int c = 0; c < channels; ++c)
                mono[i] += samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] / (32768.f * channels);
        return mono;
    }
    float busSpeed() const {
        const BusDriver* bus = world_.FindObjectOfType<BusDriver>();
        return bus ? bus->forwardSpeed() : 0;
    }

    SceneLibrary library_;
    World world_;
    AudioOutput out_;
    fs::path dir_;
    Uint32 started_ = 0;
};

TEST_F(BusSoundsHeard, TheEnginesNoteClimbsWithTheDriveAndThePauseSilencesEverything) {
    play(600);
    const double earlyAt = now();
    const float earlySpeed = busSpeed();
    play(4400);
    const double lateAt = now();
    const float lateSpeed = busSpeed();
    ASSERT_GT(lateSpeed, earlySpeed + 5) << "the autopilot got the bus going";
    AudioListener::pause = true;
    play(200);
    const double pausedAt = now();
    play(600);
    const double endAt = now();

    const std::vector<float> s = heard();
    const size_t window = size_t(0.4 * kRate);
    ASSERT_GT(s.size(), size_t(endAt * kRate * 0.8)) << "the driver wrote about as long as was played";
    const size_t early = size_t((earlyAt - 0.45) * kRate), late = size_t((lateAt - 0.45) * kRate);
    ASSERT_LT(late + window, s.size());
    const int earlyHz = dominant(s, early, window), lateHz = dominant(s, late, window);
    EXPECT_GT(lateHz, earlyHz * 1.4) << earlySpeed << " m/s: " << earlyHz << " Hz, " << lateSpeed << " m/s: " << lateHz << " Hz";

    float loudestPaused = 0, loudestDriving = 0;
    for (size_t i = size_t(pausedAt * kRate); i < std::min(s.size(), size_t((endAt - 0.1) * kRate)); ++i)
        loudestPaused = std::max(loudestPaused, std::fabs(s[i]));
    for (size_t i = late; i < late + window; ++i) loudestDriving = std::max(loudestDriving, std::fabs(s[i]));
    EXPECT_GT(loudestDriving, 0.02f);
    EXPECT_LT(loudestPaused, 0.001f) << "while paused, of " << loudestDriving << " driving";
}

}  // namespace
}  // namespace nextstop
