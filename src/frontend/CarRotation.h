#pragma once
// Turns a showroom bus about its own downward axis, 20 degrees a second.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class CarRotation : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 20.f;

    void Update() override;

    static void describe(Describe<CarRotation>& d);
};

}  // namespace nextstop
