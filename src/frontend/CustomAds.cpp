#include "frontend/CustomAds.h"

namespace nextstop {

void CustomAds::OnEnable() {}
Routine CustomAds::adsAnimation() { co_return; }
void CustomAds::Promotion1() { openPromotion(1); }
void CustomAds::Promotion2() { openPromotion(2); }
void CustomAds::Promotion3() { openPromotion(3); }
void CustomAds::Promotion4() { openPromotion(4); }
void CustomAds::openPromotion(int) {}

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
