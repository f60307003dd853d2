#pragma once
// A frame-rate readout: each frame shows how many frames of this frame's real length fit in
// a second, also while the game is paused.

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace nextstop {

class FPSDisplay : public Behaviour {
public:
    int32_t avgFrameRate = 0;
    Ref<Text> display_Text;

    void Update() override;

    static void describe(Describe<FPSDisplay>& d);
};

}  // namespace nextstop
