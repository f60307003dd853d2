#include "vehicle/hornBlow.h"

namespace nextstop {

void hornBlow::Awake() {}
void hornBlow::OnTriggerEnter(Collider&) {}
void hornBlow::OnTriggerExit(Collider&) {}

void hornBlow::describe(Describe<hornBlow>& d) {
    d.base<Behaviour>();
    d.field("audioSource", &hornBlow::audioSource);
    d.field("shoot", &hornBlow::shoot);
}

}  // namespace nextstop
