#pragma once
// The menu's control-scheme chooser. For now only its class-wide flags, which the level HUD
// already writes; the chooser itself comes with the control schemes.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class ControlSelection : public Behaviour {
public:
    static inline bool simple = false;
    static inline bool tilt = false;
    static inline bool steering = false;
    static inline bool isOnce = false;

    static void describe(Describe<ControlSelection>& d);
};

}  // namespace nextstop
