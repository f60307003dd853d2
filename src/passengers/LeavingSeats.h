#pragma once
// At the terminus the passengers leave their seats: each figure the stop controller sends out
// of the door there takes one seated figure (the k-th figure the k-th seat, so the colours
// match) off the bus's seat display and hides it.

#include <cstdint>
#include <vector>

#include "passengers/STopPoints.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class InBusPassengers;

class LeavingSeats : public Behaviour {
public:
    Ref<STopPoints> stops;
    int32_t terminus = 0;  // the stop controller's index of the terminus
    int32_t left = 0;      // seats left so far

    void Start() override;
    void Update() override;

    static void describe(Describe<LeavingSeats>& d);

private:
    Ref<InBusPassengers> display_;        // the chosen bus's seat display
    std::vector<Ref<GameObject>> seats_;  // its seated figures, as the bus was bound
};

}  // namespace nextstop
