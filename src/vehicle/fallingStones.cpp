#include "vehicle/fallingStones.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"

namespace nextstop {

void fallingStones::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    // Through Ref, so a stone without a Rigidbody ends the step like any missing reference.
    for (auto& stone : stones) Ref<Rigidbody>(stone->GetComponent<Rigidbody>())->isKinematic = false;
}

void fallingStones::describe(Describe<fallingStones>& d) {
    d.base<Behaviour>();
    d.field("stones", &fallingStones::stones);
}

}  // namespace nextstop
