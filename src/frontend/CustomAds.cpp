#include "frontend/CustomAds.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Tween.h"

namespace nextstop {

// Each activation starts again from elements 0; deactivation ends the routine.
void CustomAds::OnEnable() { StartCoroutine(adsAnimation()); }

// Real time, so the panel keeps alternating over a paused or completed level.
Routine CustomAds::adsAnimation() {
    for (;;) {
        showPhase(0);
        co_await WaitForSecondsRealtime{kPhaseSeconds};
        showPhase(1);
        co_await WaitForSecondsRealtime{kPhaseSeconds};
    }
}

void CustomAds::showPhase(int shown) {
    int hidden = 1 - shown;
    adsSet1.at(shown)->SetActive(true);
    adsSet1.at(hidden)->SetActive(false);
    adsSet2.at(shown)->SetActive(true);
    adsSet2.at(hidden)->SetActive(false);
    Ref<Tween>(adsSet1.at(shown)->GetComponent<Tween>())->Restart();
    Ref<Tween>(adsSet2.at(shown)->GetComponent<Tween>())->Restart();
}

void CustomAds::Promotion1() { openPromotion(1); }
void CustomAds::Promotion2() { openPromotion(2); }
void CustomAds::Promotion3() { openPromotion(3); }
void CustomAds::Promotion4() { openPromotion(4); }

// Without a network a promotion button does nothing, not even the warning of the menu links.
void CustomAds::openPromotion(int n) {
    NetworkReachability network = Application::internetReachability();
    if (network != NetworkReachability::ReachableViaLocalAreaNetwork &&
        network != NetworkReachability::ReachableViaCarrierDataNetwork)
        return;
    Application::OpenURL(Settings::text("promotionAddress" + std::to_string(n)));
}

void CustomAds::describe(Describe<CustomAds>& d) {
    d.base<Behaviour>();
    d.field("adsSet1", &CustomAds::adsSet1);
    d.field("adsSet2", &CustomAds::adsSet2);
    d.method("adsAnimation", &CustomAds::adsAnimation);
    d.method("Promotion1", &CustomAds::Promotion1);
    d.method("Promotion2", &CustomAds::Promotion2);
    d.method("Promotion3", &CustomAds::Promotion3);
    d.method("Promotion4", &CustomAds::Promotion4);
}

}  // namespace nextstop
