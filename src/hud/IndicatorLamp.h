#pragma once
// An indicator lamp of the HUD: an arrow that blinks with one of the driven bus's indicator
// lamps, as bright as that lamp's pulse while it shows its lit material, dark otherwise. It
// only watches the bus, so it shows whatever the bus shows: left, right or hazard.

#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "platform/Reflection.h"

namespace nextstop {

class CarLights;

class IndicatorLamp : public Behaviour {
public:
    bool right = false;  // follows the right lamp; otherwise the left
    Color litColor{1.f, 0.72f, 0.1f, 1.f};
    Color darkColor{0.15f, 0.15f, 0.17f, 0.55f};

    void Update() override;

    // The lamp's look for a bus lamp showing `lit`, pulsing at brightness `p` (0..1).
    Color colourFor(bool lit, float p) const;

    static void describe(Describe<IndicatorLamp>& d);

private:
    CarLights* drivenBus() const;
};

}  // namespace nextstop
