/*
 * Keeps three switches for the indicators and sets both lamps from them on every Update. The
 * signal methods only change the switches, so a press shows at the next Update. LeftSignal and
 * RightSignal clear each other's switch, and BothOn clears both when it turns the hazard on.
 */
#include "vehicle/CarLights.h"

#include <cmath>

#include "platform/Time.h"

namespace nextstop {

void CarLights::Awake() {
    bothOn = false;
    righton = false;
    lefton = false;
    showOff(turnSignalLeft);
    showOff(turnSignalRight);
}

void CarLights::Update() {
    // One brightness serves both lamps, which keeps the hazard in step.
    const float p = pulse(Time::time);
    if (righton && !lefton) {
        showOff(turnSignalLeft);
        showPulsing(turnSignalRight, p);
    }
    if (lefton && !righton) {
        showPulsing(turnSignalLeft, p);
        showOff(turnSignalRight);
    }
    // Hazard comes last, so it wins over a side that is still switched on underneath.
    if (bothOn) {
        showPulsing(turnSignalRight, p);
        showPulsing(turnSignalLeft, p);
    }
    if (!righton && !lefton && !bothOn) {
        showOff(turnSignalLeft);
        showOff(turnSignalRight);
    }
}

void CarLights::LeftSignal() {
    if (lefton) {
        lefton = false;
    } else {
        righton = false;
        lefton = true;
    }
}

// Leaves bothOn alone, as LeftSignal does: a side picked during the hazard stays hidden until the
// hazard goes off, then pulses by itself.
void CarLights::RightSignal() {
    if (righton) {
        righton = false;
    } else {
        righton = true;
        lefton = false;
    }
}

void CarLights::BothOn() {
    if (bothOn) {
        bothOn = false;
    } else {
        bothOn = true;
        righton = false;
        lefton = false;
    }
}

float CarLights::pulse(double t) {
    // Doubled time wraps into 0 to 2, and its distance from 1 is taken off 1, giving a triangle
    // wave. At t = 0.25 that is 1 - |0.5 - 1| = 0.5 on the way up, and at t = 0.75 it is 1 - |1.5
    // - 1| = 0.5 on the way down.
    return static_cast<float>(1.0 - std::fabs(std::fmod(2.0 * t, 2.0) - 1.0));
}

void CarLights::showPulsing(const Ref<MeshRenderer>& lamp, float p) {
    lamp->material = LightOn;
    lamp->emission = Color{p, p, p, p};
}

// The drawn glow is the material's plus the lamp's own, so a dark lamp drops its own.
void CarLights::showOff(const Ref<MeshRenderer>& lamp) {
    lamp->material = LightOff;
    lamp->emission = Color::black();
}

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
