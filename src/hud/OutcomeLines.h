#pragma once
// The completion panels' account of the level: the points it earned, the time left on the
// countdown and the points saved now. Kept up to date in every panel's lines each frame, so
// a panel opening shows the figures of the frame it opens in, after the completion's credit.

#include <cstdint>
#include <vector>

#include "level/TimeHandler.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace nextstop {

class OutcomeLines : public Behaviour {
public:
    // One line of each kind per panel.
    std::vector<Ref<Text>> earned;
    std::vector<Ref<Text>> timeLeft;
    std::vector<Ref<Text>> total;

    void Awake() override;
    void Update() override;

    static void describe(Describe<OutcomeLines>& d);

private:
    int32_t scoreAtStart_ = 0;  // what "score" held when the level was made
    Ref<TimeHandler> countdown_;
};

}  // namespace nextstop
