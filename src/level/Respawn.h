#pragma once
// A checkpoint volume: the bus passing it takes this checkpoint's point as its respawn point.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class CarLights;

class Respawn : public Behaviour {
public:
    Ref<GameObject> totalSpawnPoints;    // the point this checkpoint stands for
    Ref<GameObject> currentSpawnPoints;  // the point it last handed to a bus
    Ref<CarLights> car;                  // the bus that last passed

    void OnTriggerEnter(Collider& other) override;

    static void describe(Describe<Respawn>& d);
};

}  // namespace nextstop
