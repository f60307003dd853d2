#pragma once
// Sound sources. The runtime keeps each source's clock (where in its clip it is, whether it
// still plays); the audio output, where there is one, follows what voices() reports. Sound
// runs in unscaled time, so a pause menu at time scale 0 does not freeze or cut a clip;
// AudioListener::pause is the one switch that holds every source.

#include <string>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace nextstop {

// A sound of the asset catalogue, held by value. An empty name is "no clip".
struct AudioClip {
    std::string name;
    float length = 0;  // seconds

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

inline constexpr char kAudioClipWhat[] = "audio clip";
template <>
struct FieldCodec<AudioClip> : NamedAssetCodec<AudioClip, &AssetCatalog::clip, kAudioClipWhat> {};

// The ears of the scene: global switches every source obeys.
struct AudioListener {
    // While true no source advances: a clip keeps the time it has left and isPlaying holds.
    static inline bool pause = false;
    // Master volume for the audio output (the sound on/off setting).
    static inline float volume = 1.f;
    static void Reset() {
        pause = false;
        volume = 1.f;
    }
};

// One sound a source is making, as an audio output needs it.
struct AudioVoice {
    std::string clip;
    float time = 0;        // seconds into the clip
    float volume = 1;      // the source's volume times the one-shot's scale, 0..1
    bool loop = false;
    bool oneShot = false;
    // Began since the frame before: the output starts (or restarts) it from `time`. A sound
    // that started and ended within one frame is still reported once, with this set.
    bool started = false;
};

class AudioSource final : public Component, public Ticking {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.f;

    // Plays `clip` from its beginning; also when it is already playing. Does nothing on an
    // object that is not active in hierarchy (logged) or without a clip.
    void Play();
    // Silences the source: the main clip and its one-shots.
    void Stop();
    // True from Play until the clip's length has played; forever while looping.
    bool isPlaying() const;
    // Plays `sound` once over whatever plays, leaving the main clip and isPlaying alone.
    void PlayOneShot(const AudioClip& sound, float volumeScale = 1.f);

    // Assigning a clip stops the main clip, as it does when the field is set by the console.
    void setClip(const AudioClip& newClip);
    void setClip(const AudioClip* newClip);  // nullptr: no clip

    // Seconds into the main clip.
    float time() const { return time_; }
    // What this source sounds like now: the main clip first, then one-shots in start order.
    std::vector<AudioVoice> voices() const;

    void onWorldEnter() override;
    void onWorldLeave() override;
    void tick(float deltaTime, float unscaledDeltaTime) override;

    static void describe(Describe<AudioSource>& d);

private:
    struct OneShot {
        AudioClip clip;
        float volumeScale = 1;
        float time = 0;
        bool pending = true;  // not yet seen by a tick
        bool fresh = false;   // started since the tick before
        bool ended = false;
    };

    void stopMain();
    void playOneShotNamed(const std::string& name);  // the console's way in
    float clampedVolume(float scale) const;

    AudioClip playingClip_;  // what Play started; a different `clip` means it was replaced
    float time_ = 0;
    bool playing_ = false;
    bool pending_ = false;
    bool fresh_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace nextstop
