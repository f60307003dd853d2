#pragma once
// The boarding controller. For now only its class-wide flags, which level starts reset; the
// controller comes with passenger service.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class InBusScript : public Behaviour {
public:
    static inline bool toNext = false;
    static inline bool entered = false;

    static void describe(Describe<InBusScript>& d);
};

}  // namespace nextstop
