#include "passengers/LeavingSeats.h"

#include <algorithm>

#include "passengers/InBusPassengers.h"
#include "platform/GameObject.h"

namespace nextstop {

namespace {
InBusPassengers& displayOf(const STopPoints& stops) {
    return *Ref<InBusPassengers>((*Ref<GameObject>(stops.Bus->Find("Seated"))).GetComponent<InBusPassengers>());
}
}  // namespace

// After the binder's Awake, so the bus is the chosen one.
void LeavingSeats::Start() {
    display_ = &displayOf(*stops);
    seats_ = display_->passengers;
}

// The display shows every figure on its list each frame once anyone has boarded, so a seated
// figure that is to stay hidden must come off the list as well.
void LeavingSeats::Update() {
    if (stops->currentIndex != terminus) return;
    auto& shown = display_->passengers;
    for (; left < stops->passIndex && left < static_cast<int32_t>(seats_.size()); ++left) {
        Ref<GameObject> seat = seats_[left];
        std::erase(shown, seat);
        seat->SetActive(false);
    }
}

void LeavingSeats::describe(Describe<LeavingSeats>& d) {
    d.base<Behaviour>();
    d.field("stops", &LeavingSeats::stops);
    d.field("terminus", &LeavingSeats::terminus);
    d.field("left", &LeavingSeats::left);
}

}  // namespace nextstop
