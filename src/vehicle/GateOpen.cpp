#include "vehicle/GateOpen.h"

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "state/BusIndex.h"

namespace nextstop {

void GateOpen::Awake() {
    once = true;
    currentIndex = chosenBusIndex();
    for (auto& bus : truk) bus->SetActive(false);
    truk.at(currentIndex)->SetActive(true);
}

void GateOpen::Update() {
    const float distance = Vector3::Distance(gate->position(), truk.at(currentIndex)->position());
    if (distance <= kReach && once) {
        // Through Ref, so a gate without an Animation ends the step like any missing reference.
        Ref<Animation>(gate->GetComponent<Animation>())->Play("Open");
        once = false;
    }
}

void GateOpen::describe(Describe<GateOpen>& d) {
    d.base<Behaviour>();
    d.field("gate", &GateOpen::gate);
    d.field("truk", &GateOpen::truk);
    d.field("currentIndex", &GateOpen::currentIndex);
    d.field("once", &GateOpen::once);
}

}  // namespace nextstop
