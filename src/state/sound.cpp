#include "state/sound.h"

namespace nextstop {

void sound::Awake() {}
void sound::PlayMusic() {}
void sound::StopMusic() {}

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
