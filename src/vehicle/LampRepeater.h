#pragma once
// A second lamp that shows what another lamp shows, material and glow: the indicators' rear
// lamps repeat the front ones that the bus's CarLights switch, so the driver behind the bus
// sees them blink. It copies after the lamp was switched when its object comes after the bus
// in the scene (behaviours update in creation order); otherwise it shows it a frame late.

#include "platform/Behaviour.h"
#include "platform/MeshRenderer.h"
#include "platform/Reflection.h"

namespace nextstop {

class LampRepeater : public Behaviour {
public:
    Ref<MeshRenderer> source;

    void Update() override;

    static void describe(Describe<LampRepeater>& d);
};

}  // namespace nextstop
