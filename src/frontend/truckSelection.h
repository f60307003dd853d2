#pragma once
// The bus showroom: shows the three buses, sells buses 1 and 2 for points, and saves the
// selected bus for the levels.

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace nextstop {

class truckSelection : public Behaviour {
public:
    static constexpr float kMessageSeconds = 2.f;

    std::vector<Ref<GameObject>> trucks;
    std::vector<Ref<GameObject>> truckSelectedBtn;
    int32_t currentIndex = 0;
    Ref<GameObject> selectBtn;
    Ref<Text> Amount;
    Ref<GameObject> panel1;  // the not-enough-points message
    Ref<GameObject> thousand;
    Ref<GameObject> thousandTxt;
    Ref<GameObject> buy;
    int32_t a = 0;  // the balance as the showroom holds it
    std::vector<Ref<GameObject>> cams;

    void Awake() override;
    void truck1();
    void truck2();
    void truck3();
    void buy6();
    void Select();
    void main();
    void nepoff();
    void checkTruckValue();

    static void describe(Describe<truckSelection>& d);

private:
    void show(int32_t bus);
};

}  // namespace nextstop
