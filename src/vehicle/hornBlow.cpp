#include "vehicle/hornBlow.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace nextstop {

void hornBlow::Awake() { audioSource = gameObject().GetComponent<AudioSource>(); }

void hornBlow::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player") blow();
}

// Anything leaving sounds the horn, not only the bus.
void hornBlow::OnTriggerExit(Collider&) { blow(); }

void hornBlow::blow() {
    const AudioClip& clip = shoot.at(Random::Range(0, static_cast<int>(shoot.size())));
    // A new clip replaces whatever horn is still sounding.
    audioSource->setClip(clip);
    audioSource->Play();
}

void hornBlow::describe(Describe<hornBlow>& d) {
    d.base<Behaviour>();
    d.field("audioSource", &hornBlow::audioSource);
    d.field("shoot", &hornBlow::shoot);
}

}  // namespace nextstop
