#pragma once
// Walks a figure's legs while it goes and stands it still when it does not. The controllers
// move figures by setting their place (to the door, to a seat, to the drop-off point, along
// a walker's way) and some ask for the "walk" clip every frame, whether the figure got
// anywhere or not; this looks at where it actually went, after them, and plays "walk" or
// "stand", turning the figure to face its way.

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class Gait : public Behaviour {
public:
    // Slower than this it stands: held between two controllers, a figure does not creep.
    static constexpr float kStillBelow = 0.2f;  // m/s
    static constexpr float kTurnRate = 10.f;    // share of the turn left, per second

    void Awake() override;
    void Update() override;

    static void describe(Describe<Gait>& d);

private:
    Ref<Animation> animation_;
    Vector3 last_;
};

}  // namespace nextstop
