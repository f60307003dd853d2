#pragma once
// A counting volume. For now only the shared count of figures; the volume comes with
// passenger service.

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class DestroyPassenger : public Behaviour {
public:
    static inline int32_t count = 0;

    static void describe(Describe<DestroyPassenger>& d);
};

}  // namespace nextstop
