#include "level/LevelBusBinder.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace nextstop {

void LevelBusBinder::Awake() {
    if (buses.empty()) return;
    chosen = PlayerPrefs::GetInt("CarColor");
    if (chosen < 0 || chosen >= static_cast<int32_t>(buses.size())) {
        Log::ErrorOnce("LevelBusBinder: CarColor " + std::to_string(chosen) + " names no bus; bus 0 is used");
        chosen = 0;
    }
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
