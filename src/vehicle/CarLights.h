#pragma once
// The bus's indicators (left, right, hazard), pulsing once a second in game time; also where
// the bus keeps its respawn point.

#include "platform/Behaviour.h"
#include "platform/MeshRenderer.h"
#include "platform/Reflection.h"

namespace nextstop {

class CarLights : public Behaviour {
public:
    Ref<MeshRenderer> turnSignalRight;
    Ref<MeshRenderer> turnSignalLeft;
    Ref<GameObject> mySpwanTransform;  // the respawn point
    Material LightOn;
    Material LightOff;
    bool righton = false;
    bool lefton = false;
    bool bothOn = false;

    void Awake() override;
    void Update() override;
    void LeftSignal();
    void RightSignal();
    void BothOn();

    // Brightness of a pulsing lamp at game time t: 0 at whole seconds, 1 at half seconds.
    static float pulse(double t);

    static void describe(Describe<CarLights>& d);

private:
    // A lamp pulsing at brightness p, each lamp with its own copy of the lit material.
    void showPulsing(const Ref<MeshRenderer>& lamp, float p);
    void showOff(const Ref<MeshRenderer>& lamp);
};

}  // namespace nextstop
