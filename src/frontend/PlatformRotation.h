#pragma once
// Turns the showroom's platform about the world's up axis, 20 degrees a second.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class PlatformRotation : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 20.f;

    void Update() override;

    static void describe(Describe<PlatformRotation>& d);
};

}  // namespace nextstop
