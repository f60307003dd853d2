#pragma once
// On a bus: tells the fail watch when the bus enters a fail volume or a walker's volume.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class FailWatch;

class FailProbe : public Behaviour {
public:
    Ref<FailWatch> watch;

    void OnTriggerEnter(Collider& volume) override;

    static void describe(Describe<FailProbe>& d);
};

}  // namespace nextstop
