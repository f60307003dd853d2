#pragma once
// The finish volume: the bus driving in completes the level.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class CompleteScript : public Behaviour {
public:
    static constexpr int32_t kPoints = 200;

    Ref<GameObject> levelcomplete;  // the completion panel

    void OnTriggerEnter(Collider& other) override;

    static void describe(Describe<CompleteScript>& d);
};

}  // namespace nextstop
