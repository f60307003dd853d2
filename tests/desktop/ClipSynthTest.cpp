// The sounds clipsynth writes at build time, checked against the asset catalogue.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace nextstop {
namespace {

namespace fs = std::filesystem;

struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
    // Divides the whole sample count by the rate without looking at channels, so it is the playing
    // time of a mono clip: 22050 samples at 44100 give 0.5 s.
    double seconds() const { return double(samples.size()) / rate; }
};

// Builds a little-endian number by going from the last byte back to the first: the bytes 44 AC 00
// 00 (hex) give 0xAC44, which is 44100. Four bytes are the most the result can hold.
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    // The uint8_t cast keeps a byte of 0x80 or more from being sign-extended and setting all the
    // higher bits.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + i]);
    return v;
}

// Walks the RIFF chunks for "fmt " and "data". False with a reason for anything else.
bool readWav(const fs::path& file, Wav& wav, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty string and ends here too. The size test goes
    // first because compare throws when its start lies past the end.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        why = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string tag = b.substr(at, 4);
        size_t size = le(b, at + 4, 4), body = at + 8;
        if (body + size > b.size()) {
            why = "chunk " + tag + " runs past the end";
            return false;
        }
        // Format code at 0, channels at 2, rate at 4, bits at 14. Code 1 is plain PCM; with
        // another code the data chunk that follows is passed over.
        if (tag == "fmt ") {
            wav.channels = int(le(b, body + 2, 2));
            wav.rate = int(le(b, body + 4, 4));
            wav.bits = int(le(b, body + 14, 2));
            haveFormat = le(b, body, 2) == 1;
        } else if (tag == "data" && haveFormat && wav.bits == 16) {
            // An odd last byte is dropped. The int16_t cast restores the sign: 0xFFFF becomes -1.
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = int16_t(le(b, body + 2 * i, 2));
            return true;
        }
        // RIFF pads chunks to an even length without counting the pad byte: after a 5-byte body
        // the next header is 6 bytes on.
        at = body + size + (size & 1);
    }
    why = "no 16-bit PCM data";
    return false;
}

struct CatalogClip {
    std::string name;
    double length;
};

std::vector<CatalogClip> catalogueClips() {
    std::ifstream in(fs::path(NEXTSTOP_ASSETS_DIR) / "scenes" / "catalog.json");
    nlohmann::json catalogue = nlohmann::json::parse(in);
    std::vector<CatalogClip> out;
    for (auto& [name, clip] : catalogue.at("clips").items()) out.push_back({name, clip.at("length").get<double>()});
    return out;
}

// Every clip of the catalogue, read from the build tree; fails the test on a missing one.
std::vector<std::pair<CatalogClip, Wav>> synthesised() {
    std::vector<std::pair<CatalogClip, Wav>> out;
    for (const CatalogClip& clip : catalogueClips()) {
        fs::path file = fs::path(NEXTSTOP_SOUNDS_DIR) / (clip.name + ".wav");
        Wav wav;
        std::string why;
        if (!readWav(file, wav, why)) {
            ADD_FAILURE() << file << ": " << why;
            continue;
        }
        out.emplace_back(clip, std::move(wav));
    }
    return out;
}

TEST(ClipSynth, WritesEveryCatalogueClipAtItsLength) {
    auto clips = synthesised();
    ASSERT_FALSE(clips.empty());
    for (const auto& [clip, wav] : clips) {
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_TRUE(wav.rate == 44100 || wav.rate == 22050) << wav.rate;
        EXPECT_NEAR(wav.seconds(), clip.length, 0.02);
    }
}

TEST(ClipSynth, ClipsAreAudibleAndNotClipped) {
    for (const auto& [clip, wav] : synthesised()) {
        SCOPED_TRACE(clip.name);
        double sum = 0;
        int peak = 0;
        for (int16_t s : wav.samples) {
            sum += double(s) * s;
            peak = std::max(peak, std::abs(int(s)));
        }
        // Scaled so that full range is 1: the floor of 0.03 is about 983 of 32768. An empty clip
        // gives 0/0, a NaN, which fails the comparison.
        double rms = std::sqrt(sum / wav.samples.size()) / 32768;
        EXPECT_LT(peak, 32000);
        EXPECT_GT(rms, 0.03);
    }
}

// The mixer plays a loop's last sample and then its first: they must be neighbours.
TEST(ClipSynth, MusicLoopsWithoutAClick) {
    int tracks = 0;
    for (const auto& [clip, wav] : synthesised()) {
        if (!clip.name.starts_with("Music")) continue;
        SCOPED_TRACE(clip.name);
        ++tracks;
        ASSERT_FALSE(wav.samples.empty());
        // The step allowed is 2% of full scale: 655 passes, 656 does not.
        EXPECT_LT(std::abs(wav.samples.front() - wav.samples.back()), 0.02 * 32768);
    }
    EXPECT_GE(tracks, 2);
}

// The bus's running noises and the places' beds loop too, and hold tones and noise that move
// far between two samples: from the last sample to the first is no bigger a step than any
// inside the clip.
TEST(ClipSynth, TheBusAndAmbienceLoopsGoRoundWithoutAJump) {
    int loops = 0;
    for (const auto& [clip, wav] : synthesised()) {
        const bool loop = clip.name.starts_with("Engine") || clip.name.starts_with("Ambience") ||
                          clip.name == "GearWhine" || clip.name == "TyreScrub" || clip.name == "BrakeSqueal";
        if (!loop) continue;
        SCOPED_TRACE(clip.name);
        ++loops;
        ASSERT_GT(wav.samples.size(), 2u);
        int largest = 0;
        for (size_t i = 1; i < wav.samples.size(); ++i)
            largest = std::max(largest, std::abs(wav.samples[i] - wav.samples[i - 1]));
        EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), largest);
    }
    // An exact count, so that a renamed or unreadable loop cannot drop out unnoticed. Adding a
    // clip the filter above matches means raising it.
    EXPECT_EQ(loops, 11);
}

// A way to stop clipsynth writing. prepare gets an empty scratch folder and puts the obstacle in
// it; name becomes part of the test's name, so it holds letters and digits only.
struct Blocked {
    const char* name;
    std::function<fs::path(const fs::path& scratch)> prepare;  // returns OUTDIR
};

class ClipSynthFailure : public testing::TestWithParam<Blocked> {};

TEST_P(ClipSynthFailure, SaysWhatItCouldNotWriteAndExitsNonZero) {
    fs::path scratch = fs::path(testing::TempDir()) / ("nextstop-clipsynth-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::path outDir = GetParam().prepare(scratch);

    std::string command = std::string("'") + NEXTSTOP_CLIPSYNTH + "' '" + outDir.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose waits for the program and returns a wait status, not an exit code; WIFEXITED below
    // rules out death by a signal before the code is read.
    int status = pclose(pipe);
    fs::remove_all(scratch);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(output.find(outDir.string()), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    ClipSynth, ClipSynthFailure,
    testing::Values(
        Blocked{"FolderUnderAFile",
                [](const fs::path& scratch) {
                    // The temporary stream closes at the end of the statement, so a plain file
                    // exists where a parent folder is needed.
                    std::ofstream(scratch / "file") << "x";
                    return scratch / "file" / "sounds";
                }},
        Blocked{"FolderWhereAClipGoes",
                [](const fs::path& scratch) {
                    // A folder with something in it takes the clip's file name: it cannot be
                    // opened for writing, nor removed as an empty folder could.
                    fs::create_directories(scratch / "sounds" / "Horn1.wav" / "inside");
                    return scratch / "sounds";
                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nextstop
