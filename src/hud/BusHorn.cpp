/*
 * Looks up the audio source on its own object at each call; an object without one stays silent.
 */
#include "hud/BusHorn.h"

#include "platform/GameObject.h"

namespace nextstop {

void BusHorn::Blow() {
    AudioSource* source = gameObject().GetComponent<AudioSource>();
    if (!source) return;
    source->setClip(clip);
    source->Play();
}

void BusHorn::describe(Describe<BusHorn>& d) {
    d.base<Behaviour>();
    d.field("clip", &BusHorn::clip);
    d.method("Blow", &BusHorn::Blow);
}

}  // namespace nextstop
