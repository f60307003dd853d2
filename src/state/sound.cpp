#include "state/sound.h"

#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/World.h"

namespace nextstop {

void sound::Awake() {
    const bool first = !_instance;
    if (first) {
        _instance = this;
        DontDestroyOnLoad(&gameObject());
    } else if (_instance.get() != this) {
        // The next scene brought its own player; the one already playing stays.
        Destroy(&gameObject());
    }
    _audioSource = gameObject().GetComponent<AudioSource>();
    if (first) startWithSavedTrack();
}

// The source may have started its designer clip by itself a moment ago; the track the player
// chose last time is the one the run begins with.
void sound::startWithSavedTrack() {
    if (!_audioSource) return;
    const int32_t track = PlayerPrefs::GetInt("sound");
    if (track != 0 && track != 1) return;  // a value the game never writes: the designer's clip
    const AudioClip& wanted = track == 1 ? song2 : song1;
    if (wanted.name.empty() || _audioSource->clip == wanted) return;
    const bool wasPlaying = _audioSource->isPlaying();
    _audioSource->setClip(wanted);
    if (wasPlaying) _audioSource->Play();
}

void sound::PlayMusic() {
    if (_audioSource->isPlaying()) return;
    Ref<GameObject> player = World::current().FindWithTag("Music");
    Ref<AudioSource> source = player->GetComponent<AudioSource>();
    if (!source->isPlaying()) source->Play();
    // Only a source that would not start with its current clip gets the saved track.
    int32_t track = PlayerPrefs::GetInt("sound");
    if (track == 1 && !source->isPlaying()) {
        source->setClip(song2);
        source->Play();
    }
    if (track == 0 && !source->isPlaying()) {
        source->setClip(song1);
        source->Play();
    }
    _audioSource->Play();
}

void sound::StopMusic() { _audioSource->Stop(); }

void sound::describe(Describe<sound>& d) {
    d.base<Behaviour>();
    d.field("_audioSource", &sound::_audioSource);
    d.field("song1", &sound::song1);
    d.field("song2", &sound::song2);
    d.staticField("_instance", &sound::_instance);
    d.method("PlayMusic", &sound::PlayMusic);
    d.method("StopMusic", &sound::StopMusic);
}

}  // namespace nextstop
