#pragma once
// Roadside traffic: bodies tagged "v1"/"v2" crossing into this volume bring out the first or
// second vehicle, and ones tagged "v1off"/"v2off" leaving it take that vehicle away again.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class MoveVehicles : public Behaviour {
public:
    std::vector<Ref<GameObject>> vehicles;  // the first and the second vehicle

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void describe(Describe<MoveVehicles>& d);
};

}  // namespace nextstop
