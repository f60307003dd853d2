#pragma once
// The seated figures inside the bus, shown once a boarding has completed.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class InBusPassengers : public Behaviour {
public:
    std::vector<Ref<GameObject>> passengers;

    void Awake() override;
    void Update() override;

    static void describe(Describe<InBusPassengers>& d);
};

}  // namespace nextstop
