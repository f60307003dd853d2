#pragma once
// A rewind volume: anything entering it shows the rewind button.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class rewindingShow : public Behaviour {
public:
    Ref<GameObject> rewindButton;

    void OnTriggerEnter(Collider& other) override;

    static void describe(Describe<rewindingShow>& d);
};

}  // namespace nextstop
