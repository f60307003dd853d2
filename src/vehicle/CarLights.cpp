#include "vehicle/CarLights.h"

namespace nextstop {

void CarLights::Awake() {}
void CarLights::Update() {}
void CarLights::LeftSignal() {}
void CarLights::RightSignal() {}
void CarLights::BothOn() {}
float CarLights::pulse(double) { return 0; }

void CarLights::describe(Describe<CarLights>& d) {
    d.base<Behaviour>();
    d.field("turnSignalRight", &CarLights::turnSignalRight);
    d.field("turnSignalLeft", &CarLights::turnSignalLeft);
    d.field("mySpwanTransform", &CarLights::mySpwanTransform);
    d.field("LightOn", &CarLights::LightOn);
    d.field("LightOff", &CarLights::LightOff);
    d.field("righton", &CarLights::righton);
    d.field("lefton", &CarLights::lefton);
    d.field("bothOn", &CarLights::bothOn);
    d.method("LeftSignal", &CarLights::LeftSignal);
    d.method("RightSignal", &CarLights::RightSignal);
    d.method("BothOn", &CarLights::BothOn);
}

}  // namespace nextstop
