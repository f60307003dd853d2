#include "vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/Vehicle.h"
#include "platform/World.h"

namespace nextstop {

namespace {
constexpr float kShakeHalfLife = 0.12f;  // seconds
constexpr float kShakeGone = 1e-3f;      // metres: stillness
constexpr float kTwoPi = 6.2831853f;
}  // namespace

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
    joltStrength_ = 0;
    shake_ = Vector3::zero();
    gameObject().setPosition(placeBehind(*bus));
    lookAtTarget(*bus);
}

void ChaseCamera::Jolt(float strength) {
    if (!(strength > shaking())) return;
    joltStrength_ = strength;
    joltAge_ = 0;
}

float ChaseCamera::shakeFade() const { return std::exp2(-joltAge_ / kShakeHalfLife); }

// Mostly up and down, as a bus bucks; two unrelated rates keep it from looking like a swing.
// Sideways is across the bus's heading, not the camera's own axes, which the shake turns.
Vector3 ChaseCamera::shakeOffset() const {
    const float reach = shaking();
    if (reach < kShakeGone) return Vector3::zero();
    const float t = joltAge_;
    const Vector3 across = Vector3::Cross(Vector3::up(), heading_);
    return Vector3::up() * (0.8f * reach * std::sin(kTwoPi * 11.f * t + 1.f)) +
           across * (0.6f * reach * std::sin(kTwoPi * 7.f * t));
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
    // The shake rides on the followed place and never feeds back into the follow.
    const Vector3 steady = Vector3::Lerp(gameObject().position() - shake_, wanted, t);
    if (joltStrength_ > 0) joltAge_ += Time::deltaTime;
    shake_ = shakeOffset();
    if (shake_ == Vector3::zero()) joltStrength_ = 0;
    gameObject().setPosition(steady + shake_);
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
    d.property("shaking", &ChaseCamera::shaking);
}

}  // namespace nextstop
