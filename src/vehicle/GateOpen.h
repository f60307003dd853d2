#pragma once
// A level's gate: shows only the bus chosen in the showroom and swings the gate open the
// first time that bus comes within reach.

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class GateOpen : public Behaviour {
public:
    Ref<GameObject> gate;               // carries an Animation with the clip "Open"
    std::vector<Ref<GameObject>> truk;  // the level's buses, by bus index

    // The bus index, from "CarColor".
    int32_t currentIndex = 0;
    // True until the gate has opened.
    bool once = true;

    // Within this many units of the gate, the bus opens it.
    static constexpr float kReach = 15.f;

    void Awake() override;
    void Update() override;

    static void describe(Describe<GateOpen>& d);
};

}  // namespace nextstop
