#include "passengers/InBusPassengers.h"

#include "passengers/InBusScript.h"
#include "platform/GameObject.h"

namespace nextstop {

void InBusPassengers::Awake() {
    for (auto& seated : passengers) seated->SetActive(false);
}

// Once anyone has boarded, the bus looks occupied for the rest of the level.
void InBusPassengers::Update() {
    if (!InBusScript::entered) return;
    for (auto& seated : passengers) seated->SetActive(true);
}

void InBusPassengers::describe(Describe<InBusPassengers>& d) {
    d.base<Behaviour>();
    d.field("passengers", &InBusPassengers::passengers);
}

}  // namespace nextstop
