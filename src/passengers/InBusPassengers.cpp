#include "passengers/InBusPassengers.h"

namespace nextstop {

void InBusPassengers::Awake() {}
void InBusPassengers::Update() {}

void InBusPassengers::describe(Describe<InBusPassengers>& d) {
    d.base<Behaviour>();
    d.field("passengers", &InBusPassengers::passengers);
}

}  // namespace nextstop
