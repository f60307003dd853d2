#pragma once
// A route-arrow volume: the bus driving in shows one arrow for 2 seconds, then the volume
// goes and the arrows are hidden.

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class Direction : public Behaviour {
public:
    static constexpr float kShowSeconds = 2.f;

    Ref<GameObject> leftarr;
    Ref<GameObject> rightarr;
    Ref<GameObject> straightarr;
    Ref<GameObject> backarr;
    int32_t cubeno = 0;  // 1 straight, 2 left, 3 right, 4 back

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void destroyarr();

    static void describe(Describe<Direction>& d);

private:
    void hideArrows();
};

}  // namespace nextstop
