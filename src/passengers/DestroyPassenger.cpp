#include "passengers/DestroyPassenger.h"

namespace nextstop {

void DestroyPassenger::Awake() {}
void DestroyPassenger::OnTriggerEnter(Collider&) {}

void DestroyPassenger::describe(Describe<DestroyPassenger>& d) {
    d.base<Behaviour>();
    d.staticField("count", &DestroyPassenger::count);
}

}  // namespace nextstop
