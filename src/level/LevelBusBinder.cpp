#include "level/LevelBusBinder.h"

#include "platform/GameObject.h"
#include "state/BusIndex.h"

namespace nextstop {

void LevelBusBinder::Awake() {
    if (buses.empty()) return;
    chosen = chosenBusIndex();
    GameObject& bus = *buses.at(chosen);
    stops->Bus = Ref<GameObject>(&bus);
    // Names inside the bus prefab; a missing one leaves an empty reference, logged where used.
    stops->door = Ref<GameObject>(bus.Find("Door"));
    stops->BusPoint = Ref<GameObject>(bus.Find("DoorPoint"));
}

void LevelBusBinder::describe(Describe<LevelBusBinder>& d) {
    d.base<Behaviour>();
    d.field("buses", &LevelBusBinder::buses);
    d.field("stops", &LevelBusBinder::stops);
    d.field("chosen", &LevelBusBinder::chosen);
}

}  // namespace nextstop
