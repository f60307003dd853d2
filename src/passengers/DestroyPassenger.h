#pragma once
// A counting volume: every figure entering it adds one to the count that all counting
// volumes share, which boarding and delivery wait on.

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class DestroyPassenger : public Behaviour {
public:
    static inline int32_t count = 0;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    static void describe(Describe<DestroyPassenger>& d);
};

}  // namespace nextstop
