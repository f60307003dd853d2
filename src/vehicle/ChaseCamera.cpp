#include "vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/Vehicle.h"
#include "platform/World.h"

namespace nextstop {

Vector3 ChaseCamera::placeBehind(const GameObject& bus) {
    // Only the level heading counts, so the view does not pitch and roll with every bump;
    // a bus pointing straight up or down keeps the last heading it had.
    Vector3 f = bus.forward();
    f.y = 0;
    if (f.magnitude() > 1e-3f) heading_ = f.normalized();
    return bus.position() - heading_ * distance + Vector3::up() * height;
}

void ChaseCamera::lookAtTarget(const GameObject& bus) {
    gameObject().LookAt(bus.position() + Vector3::up() * lookHeight);
}

GameObject* ChaseCamera::followed() {
    if (GameObject* bus = target.get()) return bus;
    GameObject* bus = driven_.get();
    if (!bus || !bus->activeInHierarchy()) {
        const VehicleController* v = world().FindObjectOfType<VehicleController>();
        bus = v ? &v->gameObject() : nullptr;
        driven_ = bus;
    }
    return bus;
}

void ChaseCamera::snap() {
    GameObject* bus = followed();
    if (!bus || !snapOnStart) return;
    gameObject().setPosition(placeBehind(*bus));
    lookAtTarget(*bus);
}

void ChaseCamera::Start() { snap(); }
void ChaseCamera::OnEnable() { snap(); }

// Scaled time: the bus only moves in scaled time, and a paused game should show a still
// picture rather than a camera drifting on under the pause panel.
void ChaseCamera::Update() {
    GameObject* bus = followed();
    if (!bus) return;
    const Vector3 wanted = placeBehind(*bus);
    // The same share of the gap closes per second whatever the frame rate.
    const float t = 1.f - std::exp(-std::max(followRate, 0.f) * Time::deltaTime);
    gameObject().setPosition(Vector3::Lerp(gameObject().position(), wanted, t));
    lookAtTarget(*bus);
}

void ChaseCamera::describe(Describe<ChaseCamera>& d) {
    d.base<Behaviour>();
    d.field("target", &ChaseCamera::target);
    d.field("distance", &ChaseCamera::distance);
    d.field("height", &ChaseCamera::height);
    d.field("lookHeight", &ChaseCamera::lookHeight);
    d.field("followRate", &ChaseCamera::followRate);
    d.field("snapOnStart", &ChaseCamera::snapOnStart);
}

}  // namespace nextstop
