#pragma once
// The promotion panel: two sets of promotional objects taking turns every 2 seconds of real
// time, and four buttons to other products' store pages.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class CustomAds : public Behaviour {
public:
    static constexpr float kPhaseSeconds = 2.f;

    std::vector<Ref<GameObject>> adsSet1;
    std::vector<Ref<GameObject>> adsSet2;

    void OnEnable() override;
    Routine adsAnimation();
    // One per promoted product; the addresses are the settings "promotionAddress1" ... "4".
    void Promotion1();
    void Promotion2();
    void Promotion3();
    void Promotion4();

    static void describe(Describe<CustomAds>& d);

private:
    // Shows element `shown` (0 or 1) of both sets, hides the other, restarts the shown tweens.
    void showPhase(int shown);
    void openPromotion(int n);
};

}  // namespace nextstop
