#include "frontend/PlatformRotation.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nextstop {

// Scaled time, so the platform stands still at time scale 0.
void PlatformRotation::Update() {
    gameObject().Rotate(Vector3::up(), kDegreesPerSecond * Time::deltaTime, GameObject::Space::World);
}

void PlatformRotation::describe(Describe<PlatformRotation>& d) { d.base<Behaviour>(); }

}  // namespace nextstop
