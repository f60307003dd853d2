#pragma once
// Points the bus stop controller's single-bus references at the bus the player chose in the
// showroom: a level offers three buses, the controller knows one.

#include <vector>

#include "passengers/STopPoints.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class LevelBusBinder : public Behaviour {
public:
    std::vector<Ref<GameObject>> buses;  // by bus index, as the HUD's list
    Ref<STopPoints> stops;
    int32_t chosen = 0;  // the bus bound, after Awake

    // Runs before the controller's own Awake when its object comes earlier in the file.
    void Awake() override;

    static void describe(Describe<LevelBusBinder>& d);
};

}  // namespace nextstop
