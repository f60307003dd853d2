#pragma once
// The rewind recorder on each bus: records the bus's pose every frame and, while a rewind
// plays, walks the recording backwards one frame at a time. A bus held at a stop is not
// dragged back: the stop would keep it frozen out of its window for good. The button is kept
// out of sight meanwhile.

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class Rigidbody;

class Rewind : public Behaviour {
public:
    static constexpr float kRewindSeconds = 4.f;

    // The history, oldest first; entry i of both lists is the pose of the i-th recorded frame.
    std::vector<Vector3> Movements;
    std::vector<Quaternion> Rotation;
    int32_t MovementIndex = 0;
    int32_t rotationIndex = 0;
    bool rewinding = false;
    Ref<GameObject> rewindButton;

    void Update() override;
    void RewindNow();
    void RewindOut();

    static void describe(Describe<Rewind>& d);

private:
    // The bus's own body; empty (and so an error when used) on an object without one.
    Ref<Rigidbody> body() const;
    bool heldAtStop() const;
    // The button hidden while the bus is held, to show again when it is let go.
    void offerOnlyWhenFree();

    bool offerWhenFree_ = false;
};

}  // namespace nextstop
