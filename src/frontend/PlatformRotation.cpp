#include "frontend/PlatformRotation.h"

namespace nextstop {

void PlatformRotation::Update() {}

void PlatformRotation::describe(Describe<PlatformRotation>& d) { d.base<Behaviour>(); }

}  // namespace nextstop
