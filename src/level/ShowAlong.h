#pragma once
// Shows other objects as its own comes up: one activation that must show things in different
// places, such as the finish gate in the world and its notice in the HUD when the passengers
// are off.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class ShowAlong : public Behaviour {
public:
    std::vector<Ref<GameObject>> objects;

    void OnEnable() override;

    static void describe(Describe<ShowAlong>& d);
};

}  // namespace nextstop
