#pragma once
// The alighting controller. For now only its class-wide flag; the controller comes with
// passenger service.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class InBusUnLoad : public Behaviour {
public:
    static inline bool toNext = false;

    static void describe(Describe<InBusUnLoad>& d);
};

}  // namespace nextstop
