#include "vehicle/FPSDisplay.h"

#include <string>

#include "platform/Time.h"

namespace nextstop {

void FPSDisplay::Update() {
    // A frame of no length (the very first one) measures nothing, nor does one so short that
    // its rate is beyond an int32_t: the readout keeps what it showed.
    const float frame = Time::unscaledDeltaTime;
    if (!(frame > 0.f)) return;
    const float rate = 1.0f / frame;
    if (!(rate < 2147483648.f)) return;
    avgFrameRate = static_cast<int32_t>(rate);
    display_Text->text = std::to_string(avgFrameRate) + " FPS";
}

void FPSDisplay::describe(Describe<FPSDisplay>& d) {
    d.base<Behaviour>();
    d.field("avgFrameRate", &FPSDisplay::avgFrameRate);
    d.field("display_Text", &FPSDisplay::display_Text);
}

}  // namespace nextstop
