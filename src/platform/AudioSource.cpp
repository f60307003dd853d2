/*
 * Runs the playback clock of a sound source and turns it into the list of voices an output can
 * follow; nothing here produces sound itself. Starting a sound only marks it pending. The next
 * tick turns pending into fresh, advances the times and retires what has ended, and voices() reads
 * the state this leaves.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/AssetCatalog.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace nextstop {

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip);
    d.field("loop", &AudioSource::loop);
    d.field("playOnAwake", &AudioSource::playOnAwake);
    d.field("volume", &AudioSource::volume);
    d.property("isPlaying", &AudioSource::isPlaying);
    d.property("time", &AudioSource::time);
    d.method("Play", &AudioSource::Play);
    d.method("Stop", &AudioSource::Stop);
    d.method("PlayOneShot", &AudioSource::playOneShotNamed);
}

void AudioSource::Play() {
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("AudioSource on \"" + gameObject().name + "\": cannot play on an inactive object");
        return;
    }
    if (!clip) return;
    // This copy is what isPlaying() and tick compare `clip` with, so a direct assignment to the
    // field is noticed without a setter.
    playingClip_ = clip;
    time_ = 0;
    playing_ = true;
    pending_ = true;
}

void AudioSource::Stop() {
    stopMain();
    oneShots_.clear();
}

// Leaves the one-shots running, which is why setClip and tick use this and not Stop. Clearing
// fresh_ as well keeps voices() from reporting a start that was cut off.
void AudioSource::stopMain() {
    playing_ = false;
    pending_ = fresh_ = false;
    time_ = 0;
}

bool AudioSource::isPlaying() const { return playing_ && clip == playingClip_; }

void AudioSource::PlayOneShot(const AudioClip& sound, float volumeScale) {
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("AudioSource on \"" + gameObject().name + "\": cannot play on an inactive object");
        return;
    }
    if (!sound) {
        Log::Warning("AudioSource on \"" + gameObject().name + "\": PlayOneShot without a clip");
        return;
    }
    oneShots_.push_back(OneShot{sound, volumeScale});
}

void AudioSource::playOneShotNamed(const std::string& name) {
    if (const AudioClip* known = AssetCatalog::clip(name))
        PlayOneShot(*known);
    else
        Log::Error("AudioSource.PlayOneShot: no audio clip named \"" + name + "\"");
}

void AudioSource::setClip(const AudioClip& newClip) {
    clip = newClip;
    stopMain();
}

void AudioSource::setClip(const AudioClip* newClip) { setClip(newClip ? *newClip : AudioClip{}); }

void AudioSource::onWorldEnter() {
    world().addTicking(this);
    if (playOnAwake) Play();
}

void AudioSource::onWorldLeave() {
    world().removeTicking(this);
    Stop();
}

void AudioSource::tick(float, float unscaledDeltaTime) {
    // The console sets `clip` directly; a replaced clip stops as setClip would.
    if (playing_ && !(clip == playingClip_)) stopMain();

    // One-shots reported as ended last frame are gone now.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.ended; });

    // Done before the pause check, so a sound started during a pause is still reported once as
    // started, at time 0, and loses the mark on the next tick.
    fresh_ = std::exchange(pending_, false);
    for (auto& s : oneShots_) s.fresh = std::exchange(s.pending, false);
    if (AudioListener::pause) return;

    if (playing_) {
        time_ += unscaledDeltaTime;
        float length = playingClip_.length;
        if (time_ >= length) {
            // fmod keeps the overshoot: 2.3 s into a looping 2 s clip, the clock goes on from 0.3.
            // The length test keeps zero away from fmod, which would give NaN.
            if (loop && length > 0) {
                time_ = std::fmod(time_, length);
            } else if (!loop) {
                time_ = length;
                playing_ = false;
            } else {
                time_ = 0;  // a looping empty clip plays on, at its start
            }
        }
    }
    // A 0.1 s one-shot taken in by a 0.5 s tick ends at once, but `fresh` keeps it listed for
    // voices(); the next tick's first erase removes it.
    for (auto& s : oneShots_) {
        s.time += unscaledDeltaTime;
        if (s.time >= s.clip.length) {
            s.time = s.clip.length;
            s.ended = true;
        }
    }
    // One that ended unheard is kept one more frame so the output still gets to start it.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.ended && !s.fresh; });
}

float AudioSource::clampedVolume(float scale) const { return Mathf::Clamp01(volume * scale); }

// A sound shows here once a frame's tick has taken it in, so that it first appears with
// `started` set, exactly once per start.
std::vector<AudioVoice> AudioSource::voices() const {
    std::vector<AudioVoice> out;
    // fresh_ covers a clip that ended within its first tick, when isPlaying() is already false.
    // That path skips isPlaying's clip comparison, so the next line makes it again.
    bool mainHeard = (isPlaying() && !pending_) || fresh_;
    if (mainHeard && clip == playingClip_)
        out.push_back(AudioVoice{playingClip_.name, time_, clampedVolume(1.f), loop, false, fresh_});
    for (auto& s : oneShots_)
        if (!s.pending && (!s.ended || s.fresh))
            out.push_back(AudioVoice{s.clip.name, s.time, clampedVolume(s.volumeScale), false, true, s.fresh});
    return out;
}

}  // namespace nextstop
