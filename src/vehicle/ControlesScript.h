#pragma once
// The level's pedal panel: shows the controls of the bus chosen in the showroom and swaps
// which of the two pedals, forward or reverse, can be pressed.

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class ControlesScript : public Behaviour {
public:
    // Set by the level's designer; both pedals carry a Button.
    Ref<GameObject> accelator;     // forward
    Ref<GameObject> reversepadal;  // reverse
    std::vector<Ref<GameObject>> players;  // the controls of bus 0, 1, 2

    // The bus index, from "CarColor".
    int32_t currentIndex = 0;

    void Awake() override;

    void callRev();
    void callFwd();
    void Reversing();
    void Forwarding();

    static void describe(Describe<ControlesScript>& d);
};

}  // namespace nextstop
