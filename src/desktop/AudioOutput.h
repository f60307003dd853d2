#pragma once
// Plays what the world's audio sources report (AudioSource::voices) through SDL2_mixer: a
// looping voice on a channel of its own until it stops, one-shots on free channels, volumes
// times AudioListener::volume, and AudioListener::pause pausing every channel. With no sound
// device SDL's dummy driver is used, so a machine without sound runs silently and without
// errors. Clips are WAV files named after the catalogue's clip names. The mixer is one per
// process, so only one AudioOutput may be open at a time.

#include <filesystem>
#include <memory>
#include <string>

namespace nextstop {

class World;

class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the device (or the dummy driver) and loads every *.wav of `soundsDir`. A clip
    // file that fails to load is logged once; only a failure to open any driver returns false.
    bool open(const std::filesystem::path& soundsDir, std::string& error);
    // After each frame: starts, stops, pauses and sets volumes to match the sources. `held`:
    // the game is suspended (behind a full-screen advert) and ran no frame; every channel
    // waits where it is, as under AudioListener::pause, and goes on from there once let go.
    // Does nothing while closed.
    void update(const World& world, bool held);
    // The driver in use ("pulseaudio", "dummy", ...); "" when closed.
    std::string driver() const;
    // Mixer channels sounding for the sources now, paused ones included.
    int playingChannels() const;
    void close();

private:
    struct Mixer;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace nextstop
