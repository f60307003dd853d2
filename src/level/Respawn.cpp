/*
 * When an object tagged "Player" enters, this checkpoint's point is written into the bus's
 * CarLights, overwriting the previous one, so the checkpoint entered last counts, even after
 * driving back.
 */
#include "level/Respawn.h"

#include "platform/Collider.h"
#include "vehicle/CarLights.h"

namespace nextstop {

void Respawn::OnTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    if (body.tag != "Player") return;
    currentSpawnPoints = totalSpawnPoints;
    car = body.GetComponent<CarLights>();
    car->mySpwanTransform = currentSpawnPoints;
}

void Respawn::describe(Describe<Respawn>& d) {
    d.base<Behaviour>();
    d.field("totalSpawnPoints", &Respawn::totalSpawnPoints);
    d.field("currentSpawnPoints", &Respawn::currentSpawnPoints);
    d.field("car", &Respawn::car);
}

}  // namespace nextstop
