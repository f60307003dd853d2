#include "frontend/CarRotation.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nextstop {

// About the bus's own downward axis, in scaled time: for an upright bus the opposite sense to
// the platform's turn.
void CarRotation::Update() {
    gameObject().Rotate(-Vector3::up(), kDegreesPerSecond * Time::deltaTime, GameObject::Space::Self);
}

void CarRotation::describe(Describe<CarRotation>& d) { d.base<Behaviour>(); }

}  // namespace nextstop
