#pragma once
// The level's countdown: minutes and seconds counted down in game time, shown in a HUD text;
// the fail panel opens when the time has run out.

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace nextstop {

class TimeHandler : public Behaviour {
public:
    // The designer's starting clock, then the running one. Seconds run 60 ... 1, never 0.
    int32_t mints = 0;
    int32_t secnds = 0;
    Ref<Text> timerTxt;
    Ref<GameObject> LevelFail;

    void Start() override;
    Routine runTimer();

    static void describe(Describe<TimeHandler>& d);

private:
    void holdBus();
};

}  // namespace nextstop
