#pragma once
// Covers the completion panels' next-level buttons while the level they lead to is not built
// yet: a tap then lands on the "coming soon" cover instead of a load that cannot happen, which
// would leave the loading image over a finished level.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class NextLevelSoon : public Behaviour {
public:
    std::vector<Ref<GameObject>> badges;  // one cover per next-level button

    void Start() override;

    static void describe(Describe<NextLevelSoon>& d);
};

}  // namespace nextstop
