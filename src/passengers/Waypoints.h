#pragma once
// A walker: walks its waypoints in order or at random, and stops the bus that runs into it.

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class Waypoints : public Behaviour {
public:
    std::vector<Ref<GameObject>> waypoints;
    float speed = 0;
    float minDist = 0;
    int32_t num = 0;  // the current target
    bool random = false;
    bool go = false;

    void Update() override;
    void move();
    void OnTriggerEnter(Collider& other) override;

    static void describe(Describe<Waypoints>& d);
};

}  // namespace nextstop
