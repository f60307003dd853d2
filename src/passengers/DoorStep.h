#pragma once
// The terminus's spawn point, kept at the chosen bus's door step: the passengers the stop
// controller sends out there appear at the door, whichever bus it is and whichever way it
// stands, rather than at a fixed place beside the lane.

#include "passengers/STopPoints.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class DoorStep : public Behaviour {
public:
    Ref<STopPoints> stops;  // its bus

    void Update() override;

    static void describe(Describe<DoorStep>& d);
};

}  // namespace nextstop
