#pragma once
// The alighting controller: at the destination, figures entering its volume walk to the
// drop-off point; at the fourth count they are delivered and the level is complete.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class InBusUnLoad : public Behaviour {
public:
    static constexpr float kWalkSpeed = 2.f;
    static constexpr float kClearAfter = 2.f;

    Ref<GameObject> nextPos;  // the drop-off point
    std::vector<Ref<GameObject>> incoming;
    Ref<GameObject> gameComplete;  // the completion panel
    Ref<GameObject> map;
    bool completed = false;  // delivered: the next frame opens the next level

    static inline bool toNext = false;  // figures are walking out

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void Clear();

    static void describe(Describe<InBusUnLoad>& d);

private:
    void deliver();
};

}  // namespace nextstop
