#pragma once
// A rockfall: the bus driving into this volume lets its stones drop.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class fallingStones : public Behaviour {
public:
    std::vector<Ref<GameObject>> stones;  // each with a Rigidbody, kinematic until released

    void OnTriggerEnter(Collider& other) override;

    static void describe(Describe<fallingStones>& d);
};

}  // namespace nextstop
