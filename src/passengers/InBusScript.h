#pragma once
// The boarding controller: figures entering the boarding volume are walked to two places
// inside the bus; once the counting volumes have counted four, they give way to the seated
// figures.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class InBusScript : public Behaviour {
public:
    static constexpr float kWalkSpeed = 2.f;
    static constexpr float kClearAfter = 2.f;

    std::vector<Ref<GameObject>> nextPos;   // entries 0 and 1: where the figures go
    std::vector<Ref<GameObject>> incoming;  // figures in order of entry

    static inline bool toNext = false;   // figures are walking into the bus
    static inline bool entered = false;  // a boarding completed: show the seated figures

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void Clear();

    static void describe(Describe<InBusScript>& d);
};

}  // namespace nextstop
