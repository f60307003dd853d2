/*
 * Switches two vehicles on and off by the tag of the body that enters or leaves the trigger; other
 * tags do nothing.
 */
#include "vehicle/MoveVehicles.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace nextstop {

void MoveVehicles::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "v1") {
        // at() throws on a list too short, so the scene must fill both slots.
        vehicles.at(0)->SetActive(true);
    } else if (tag == "v2") {
        vehicles.at(1)->SetActive(true);
    }
}

void MoveVehicles::OnTriggerExit(Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "v1off") {
        vehicles.at(0)->SetActive(false);
    } else if (tag == "v2off") {
        vehicles.at(1)->SetActive(false);
    }
}

void MoveVehicles::describe(Describe<MoveVehicles>& d) {
    d.base<Behaviour>();
    d.field("vehicles", &MoveVehicles::vehicles);
}

}  // namespace nextstop
