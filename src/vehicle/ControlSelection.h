#pragma once
// The menu's control-scheme chooser: three buttons that pick button, steering-wheel or tilt
// mode, and the class-wide flags that the level HUD and the bus's controller read.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "platform/Reflection.h"

namespace nextstop {

class ControlSelection : public Behaviour {
public:
    // The chooser's buttons: button mode, steering-wheel mode, tilt mode.
    std::vector<Ref<Image>> changeBtnColors;

    static inline bool simple = false;
    static inline bool tilt = false;
    static inline bool steering = false;
    static inline bool isOnce = false;  // the first chooser of the process applied its defaults

    void Awake() override;

    void ButtonSelected();
    void TiltSelected();
    void SteeringSelected();

    static void describe(Describe<ControlSelection>& d);

private:
    void mark(const Color& buttons, const Color& wheel, const Color& tiltColor);
};

}  // namespace nextstop
