#include "frontend/CarRotation.h"

namespace nextstop {

void CarRotation::Update() {}

void CarRotation::describe(Describe<CarRotation>& d) { d.base<Behaviour>(); }

}  // namespace nextstop
