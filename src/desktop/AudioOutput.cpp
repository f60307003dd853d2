#include "desktop/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/World.h"

namespace nextstop {

namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;
// A sound the mixer started a frame after the source's clock still has that frame to play
// when the source reports it over; one this close to its end is let run out, not cut.
constexpr float kRunOut = 0.25f;

uint64_t keyOf(Handle h) { return uint64_t(h.index) << 32 | h.generation; }

float clamp01(double v) { return float(std::clamp(v, 0.0, 1.0)); }

// The catalogue names its music tracks "Music1", "Music2", ...
bool isMusic(const std::string& clip) { return clip.starts_with("Music"); }

bool openDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // One channel: every clip is mono and none is panned, so two would only hold each sample
    // twice; the device plays it on both of its own.
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

struct AudioOutput::Mixer {
    // One voice of a source as the mixer plays it.
    struct Track {
        std::string clip;
        Mix_Chunk* chunk = nullptr;  // nullptr: no file for the clip, silent
        float length = 0;            // seconds of the chunk
        float left = 0;              // seconds of it the source had left at last sight
        bool loop = false;           // as started on its channel
        bool due = false;            // to be started once there is no pause
        int channel = -1;
        uint64_t token = 0;  // the channel's owner[] while this track holds it
    };
    struct Source {
        std::optional<Track> main;
        std::vector<Track> oneShots;  // start order
        uint64_t seen = 0;            // the update that last found the source
    };

    std::unordered_map<std::string, Mix_Chunk*> chunks;
    // Keyed by the component's handle: a destroyed source's address may come back as another.
    std::unordered_map<uint64_t, Source> sources;
    // Which track holds each channel; a channel that finished and was given to another sound
    // is then no longer halted on behalf of the first.
    std::vector<uint64_t> owner = std::vector<uint64_t>(kChannels, 0);
    std::unordered_set<std::string> reported;
    uint64_t nextToken = 1;
    uint64_t updates = 0;
    double bytesPerSecond = 1;
    bool paused = false;
    float master = 1, music = 1, sound = 1;

    void warnOnce(const std::string& text) {
        if (reported.insert(text).second) Log::Warning(text);
    }

    bool sounding(const Track& t) const {
        return t.channel >= 0 && owner[t.channel] == t.token && Mix_Playing(t.channel);
    }

    int volumeOf(const AudioVoice& v) const {
        float setting = isMusic(v.clip) ? music : sound;
        return int(std::lround(clamp01(v.volume) * master * setting * MIX_MAX_VOLUME));
    }

    void setPause(bool pause) {
        if (pause == paused) return;
        pause ? Mix_Pause(-1) : Mix_Resume(-1);
        paused = pause;
    }

    void begin(Track& t, const AudioVoice& v) {
        t.clip = v.clip;
        t.due = true;
        if (auto it = chunks.find(v.clip); it != chunks.end()) {
            t.chunk = it->second;
            t.length = float(it->second->alen / bytesPerSecond);
        } else {
            warnOnce("sound: no sound file for clip \"" + v.clip + "\"; it plays silently");
        }
    }

    // From the chunk's beginning: a Mix_Chunk cannot start part-way, and a voice reaches the
    // output at most a frame after it began, so it is at most a frame late.
    void start(Track& t, const AudioVoice& v) {
        t.due = false;
        int channel = 0;
        while (channel < kChannels && Mix_Playing(channel)) ++channel;
        if (channel == kChannels) {
            warnOnce("sound: all " + std::to_string(kChannels) + " channels busy; some sounds are skipped");
            return;
        }
        // The volume goes first so that no burst at the old level slips out.
        Mix_Volume(channel, volumeOf(v));
        if (Mix_PlayChannel(channel, t.chunk, v.loop ? -1 : 0) < 0) {
            warnOnce("sound: cannot play \"" + t.clip + "\": " + Mix_GetError());
            return;
        }
        t.channel = channel;
        t.loop = v.loop;
        t.token = owner[channel] = nextToken++;
    }

    void sustain(Track& t, const AudioVoice& v) {
        t.left = t.length - v.time;
        // A loop whose channel fell silent (none was free, or looping was switched on late)
        // comes back.
        if (!paused && t.chunk && (t.due || (v.loop && !sounding(t)))) start(t, v);
        if (sounding(t)) Mix_Volume(t.channel, volumeOf(v));
    }

    void release(Track& t) {
        if (!sounding(t) || (!t.loop && !paused && t.left <= kRunOut)) return;
        Mix_HaltChannel(t.channel);
        owner[t.channel] = 0;
    }

    void follow(Source& s, const std::vector<AudioVoice>& voices) {
        const AudioVoice* main = !voices.empty() && !voices[0].oneShot ? &voices[0] : nullptr;
        if (s.main && (!main || main->started || main->clip != s.main->clip)) {
            release(*s.main);
            s.main.reset();
        }
        // A loop already under way (the output opened late) joins; a plain clip half over does not.
        // Track{}, not emplace(): clang 14 cannot default-construct this nested class here.
        if (main && !s.main && (main->started || main->loop)) begin(s.main.emplace(Track{}), *main);
        if (main && s.main) sustain(*s.main, *main);
        followOneShots(s, voices, main ? 1 : 0);
    }

    // One-shots are listed in start order and leave it when they end. Of one clip, the earlier
    // ends first, so the ones still reported are that clip's latest tracks.
    void followOneShots(Source& s, const std::vector<AudioVoice>& voices, size_t first) {
        if (s.oneShots.empty() && first == voices.size()) return;
        std::unordered_map<std::string, std::vector<const AudioVoice*>> going;
        for (size_t i = first; i < voices.size(); ++i)
            if (!voices[i].started) going[voices[i].clip].push_back(&voices[i]);
        std::unordered_map<std::string, std::vector<Track*>> tracked;
        for (Track& t : s.oneShots) tracked[t.clip].push_back(&t);

        std::unordered_map<const AudioVoice*, Track*> matched;
        for (auto& [clip, tracks] : tracked) {
            const auto& still = going[clip];
            size_t keep = std::min(tracks.size(), still.size());
            for (size_t i = 0; i + keep < tracks.size(); ++i) release(*tracks[i]);
            for (size_t i = 0; i < keep; ++i)
                matched[still[still.size() - keep + i]] = tracks[tracks.size() - keep + i];
        }

        std::vector<Track> next;
        for (size_t i = first; i < voices.size(); ++i) {
            const AudioVoice& v = voices[i];
            if (v.started) {
                begin(next.emplace_back(), v);
            } else if (auto it = matched.find(&v); it != matched.end()) {
                next.push_back(std::move(*it->second));
            } else {
                continue;  // was under way before the output saw it
            }
            sustain(next.back(), v);
        }
        s.oneShots = std::move(next);
    }

    void releaseAll(Source& s) {
        if (s.main) release(*s.main);
        for (Track& t : s.oneShots) release(t);
    }

    // SDL converts a clip through floats in its own buffer and keeps all of it: twice the
    // clip's samples or more. A copy of the samples alone lets that go.
    static Mix_Chunk* fitted(Mix_Chunk* chunk) {
        if (!chunk->allocated) return chunk;
        auto* samples = static_cast<Uint8*>(SDL_malloc(chunk->alen ? chunk->alen : 1));
        if (!samples) return chunk;
        std::memcpy(samples, chunk->abuf, chunk->alen);
        SDL_free(chunk->abuf);
        chunk->abuf = samples;
        return chunk;
    }

    void loadChunks(const std::filesystem::path& dir) {
        std::error_code ec;
        std::filesystem::directory_iterator files(dir, ec);
        if (ec) {
            Log::Warning("sound: cannot read " + dir.string() + ": " + ec.message() + "; every clip plays silently");
            return;
        }
        for (const auto& entry : files) {
            const std::filesystem::path& path = entry.path();
            if (path.extension() != ".wav" || !entry.is_regular_file(ec)) continue;
            if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str()))
                chunks[path.stem().string()] = fitted(chunk);
            else
                Log::Warning("sound: cannot load " + path.string() + ": " + Mix_GetError());
        }
    }
};

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() { close(); }

bool AudioOutput::open(const std::filesystem::path& soundsDir, std::string& error) {
    close();
    std::string deviceError;
    if (!openDevice(deviceError)) {
        // Without a device SDL opens nothing; the dummy driver lets the game run silently.
        // The override beats SDL_AUDIODRIVER; the reset lets a later open choose afresh.
        std::string dummyError;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        bool opened = openDevice(dummyError);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            error = "sound: no device (" + deviceError + ") and no dummy driver (" + dummyError + ")";
            return false;
        }
        Log::Warning("sound: no device (" + deviceError + "); playing silently");
    }
    mixer_ = std::make_unique<Mixer>();
    Mix_AllocateChannels(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels))
        mixer_->bytesPerSecond = double(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    mixer_->loadChunks(soundsDir);
    return true;
}

void AudioOutput::update(const World& world, bool held) {
    if (!mixer_) return;
    Mixer& m = *mixer_;
    m.setPause(AudioListener::pause || held);
    // No frame ran, so the sources still report the starts of the last one: followed again,
    // those would begin afresh.
    if (held) return;
    ++m.updates;
    m.master = clamp01(AudioListener::volume);
    m.music = clamp01(Settings::number("musicVolume", 1));
    m.sound = clamp01(Settings::number("soundVolume", 1));

    for (AudioSource* source : world.FindObjectsOfType<AudioSource>()) {
        if (!source->gameObject().activeInHierarchy()) continue;
        std::vector<AudioVoice> voices = source->voices();
        uint64_t key = keyOf(source->handle());
        auto it = m.sources.find(key);
        if (it == m.sources.end()) {
            if (voices.empty()) continue;
            it = m.sources.emplace(key, Mixer::Source{}).first;
        }
        it->second.seen = m.updates;
        m.follow(it->second, voices);
    }
    // Sources destroyed, switched off or fallen silent.
    for (auto it = m.sources.begin(); it != m.sources.end();) {
        Mixer::Source& s = it->second;
        if (s.seen == m.updates && (s.main || !s.oneShots.empty())) {
            ++it;
        } else {
            m.releaseAll(s);
            it = m.sources.erase(it);
        }
    }
}

std::string AudioOutput::driver() const {
    const char* name = mixer_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

int AudioOutput::playingChannels() const {
    if (!mixer_) return 0;
    int n = 0;
    for (int channel = 0; channel < kChannels; ++channel)
        if (mixer_->owner[channel] != 0 && Mix_Playing(channel)) ++n;
    return n;
}

void AudioOutput::close() {
    if (!mixer_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : mixer_->chunks) Mix_FreeChunk(chunk);
    mixer_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace nextstop
