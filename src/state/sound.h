#pragma once
// The music player: the first one made lives for the whole run, so the music is not cut by
// scene changes; copies that later scenes bring along remove themselves.

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class sound : public Behaviour {
public:
    Ref<AudioSource> _audioSource;
    AudioClip song1;
    AudioClip song2;

    static inline Ref<sound> _instance;

    void Awake() override;
    void PlayMusic();
    void StopMusic();

    static void describe(Describe<sound>& d);

private:
    void startWithSavedTrack();
};

}  // namespace nextstop
