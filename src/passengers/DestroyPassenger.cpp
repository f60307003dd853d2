#include "passengers/DestroyPassenger.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace nextstop {

void DestroyPassenger::Awake() { count = 0; }

// Every entry counts, also a figure coming back through the same volume.
void DestroyPassenger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Human") ++count;
}

void DestroyPassenger::describe(Describe<DestroyPassenger>& d) {
    d.base<Behaviour>();
    d.staticField("count", &DestroyPassenger::count);
}

}  // namespace nextstop
