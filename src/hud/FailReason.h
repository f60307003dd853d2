#pragma once
// The fail panel's line that says why the level was lost. The reason is taken as the panel
// opens: out of time if the clock ran out first, else what the bus ran into that offered the
// respawn now declined or run out; a clock running out behind the open panel changes nothing.

#include "hud/FailWatch.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class FailReason : public Behaviour {
public:
    Ref<FailWatch> watch;

    void OnEnable() override;
    void Update() override;

    static void describe(Describe<FailReason>& d);

private:
    void show();

    FailCause cause_ = FailCause::None;
};

}  // namespace nextstop
