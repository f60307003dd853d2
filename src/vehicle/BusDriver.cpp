#include "vehicle/BusDriver.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "vehicle/SteeringScheme.h"

namespace nextstop {

namespace {
constexpr size_t kSteeredWheels = 2;  // the first two mounts; the rest are driven
constexpr float kHoldShare = 0.3f;

// The road under a mount, skipping the bus's own colliders (mounts may sit inside the body).
std::optional<RaycastHit> roadBelow(Vector3 from, Vector3 down, float length, const Rigidbody* self) {
    float travelled = 0;
    for (int tries = 0; tries < 4 && travelled < length; ++tries) {
        auto hit = Physics::Raycast(from + down * travelled, down, length - travelled);
        if (!hit) return hit;
        hit->distance += travelled;  // measured from the mount
        if (!hit->collider || hit->collider->attachedRigidbody() != self) return hit;
        travelled = hit->distance + 0.01f;
    }
    return std::nullopt;
}

float sign(float v) { return v > 0 ? 1.f : (v < 0 ? -1.f : 0.f); }
}  // namespace

void BusDriver::Awake() {
    if (!body) body = gameObject().GetComponent<Rigidbody>();
}

float BusDriver::forwardSpeed() const {
    const Rigidbody* rb = body.get();
    if (!rb) return 0;
    return Vector3::Dot(rb->velocity(), gameObject().forward());
}

int32_t BusDriver::groundedWheels() const {
    return static_cast<int32_t>(std::count_if(wheels_.begin(), wheels_.end(), [](const Wheel& w) { return w.grounded; }));
}

void BusDriver::Update() {
    // The scheme is worked out before any input is read.
    const SteeringSwitches s = chooseSteering({tiltSteering, wheelSteering});
    tiltSteering = s.tiltSteering;
    wheelSteering = s.wheel;
    frame_ = withKeys(inputs);
    if (canDrive()) Drive(frame_);
}

// Keys add to what the on-screen controls hold, without overwriting it, so letting go of a key
// never clears a pedal the player still presses.
VehicleInputs BusDriver::withKeys(VehicleInputs in) const {
    if (Input::GetKey(Key::Up) || Input::GetKey(Key::W)) in.throttle = 1;
    if (Input::GetKey(Key::Down) || Input::GetKey(Key::S)) in.brake = 1;
    if (Input::GetKey(Key::Space)) in.handbrake = true;
    if (!tiltSteering && !wheelSteering) {
        const bool left = Input::GetKey(Key::Left) || Input::GetKey(Key::A);
        const bool right = Input::GetKey(Key::Right) || Input::GetKey(Key::D);
        if (left != right) {
            in.steer = right ? 1.f : -1.f;
            in.steerDigital = true;
        } else if (in.steer == 0) {
            in.steerDigital = true;  // nothing steers: a key let go goes back at the return pace
        }
    }
    in.tilt = Input::acceleration().x;
    return in;
}

float BusDriver::steerInput(const VehicleInputs& in) const {
    float s = in.steer;
    if (wheelSteering)
        s = maxWheelAngle > 0 ? in.wheelAngle / maxWheelAngle : 0.f;
    else if (tiltSteering)
        s = in.tilt * tiltMultiplier;
    return Mathf::Clamp(s, -1.f, 1.f);
}

// On/off steering eases in, so a tap is a small correction and only a hold reaches full
// lock, and goes back towards the centre at the quicker return pace, through it too when
// the other side is taken. Analogue steering is followed as it stands.
float BusDriver::easeSteer(const VehicleInputs& in, float dt) {
    const float target = steerInput(in);
    if (!in.steerDigital || tiltSteering || wheelSteering) return easedSteer = target;
    auto rate = [](float seconds) { return seconds > 0 ? 1.f / seconds : 1e6f; };
    const bool crossing = target * easedSteer < 0;
    if (crossing || std::fabs(target) < std::fabs(easedSteer))
        return easedSteer = Mathf::MoveTowards(easedSteer, crossing ? 0.f : target, rate(steerReturnTime) * dt);
    return easedSteer = Mathf::MoveTowards(easedSteer, target, rate(steerRampTime) * dt);
}

// One forward and one reverse gear. The direction changes only when the bus has all but
// stopped: throttle then engages forward, the brake (or the reverse lever) engages reverse.
void BusDriver::shiftGear(float speed, float ahead, float back) {
    if (std::fabs(speed) >= gearChangeSpeed) return;
    if (ahead > 0 && back <= 0) reversing = false;
    else if (back > 0 && ahead <= 0) reversing = true;
}

void BusDriver::Drive(const VehicleInputs& in) {
    Rigidbody& rb = *body;
    const float dt = Time::deltaTime;
    if (!(dt > 0)) return;  // time stands still: no forces, no steering, no rolling
    // Forces added here act on the next physics step only; scaling by the frame's share of a
    // step keeps the push per second right when a frame holds more or fewer than one step.
    const float stepShare = Time::fixedDeltaTime > 0 ? dt / Time::fixedDeltaTime : 1.f;

    GameObject& bus = gameObject();
    const Quaternion turn = bus.rotation();
    const Vector3 up = bus.up();
    const Vector3 down = -up;
    const Vector3 centre = bus.position();
    const float speed = forwardSpeed();

    // The reverse lever turns the throttle into a push backward.
    const float ahead = in.reverse ? 0.f : Mathf::Clamp01(in.throttle);
    const float back = in.reverse ? std::max(Mathf::Clamp01(in.throttle), Mathf::Clamp01(in.brake))
                                  : Mathf::Clamp01(in.brake);
    shiftGear(speed, ahead, back);
    const float drive = reversing ? -back * reverseForceShare : ahead;
    const float braking = reversing ? ahead : back;

    // Less lock the faster the bus goes, so a flick at speed does not throw it over.
    const float speedShare = maxSpeed > 0 ? Mathf::Clamp01(std::fabs(speed) / maxSpeed) : 0.f;
    const float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * speedShare;
    steerAngle = Mathf::MoveTowards(steerAngle, easeSteer(in, dt) * lock, steerSpeed * dt);

    // Engine force fades out over the last 2 m/s before the gear's top speed.
    const float top = reversing ? maxReverseSpeed : maxSpeed;
    const float gearSpeed = reversing ? -speed : speed;
    const float fade = Mathf::Clamp01((top - gearSpeed) / 2.f);
    // Off the throttle and the brakes the engine holds the bus back, in proportion to its
    // speed: it coasts down to a crawl instead of rolling on, and never stops it dead.
    const bool coasting = drive == 0 && braking == 0 && !in.handbrake;
    const float engineBrake =
        coasting && maxSpeed > 0 ? engineBrakeForce * std::min(std::fabs(speed) / maxSpeed, 1.f) : 0.f;

    wheels_.resize(wheelPositions.size());
    size_t drivenGrounded = 0, grounded = 0;
    const float reach = suspensionRestLength + wheelRadius;
    std::vector<std::optional<RaycastHit>> hits(wheelPositions.size());
    for (size_t i = 0; i < wheelPositions.size(); ++i) {
        hits[i] = roadBelow(bus.TransformPoint(wheelPositions[i]), down, reach, &rb);
        if (hits[i]) {
            ++grounded;
            if (i >= kSteeredWheels) ++drivenGrounded;
        }
    }
    const float massShare = grounded ? rb.mass / static_cast<float>(grounded) : rb.mass;

    for (size_t i = 0; i < wheelPositions.size(); ++i) {
        Wheel& w = wheels_[i];
        const bool steered = i < kSteeredWheels;
        const float wheelSteer = steered ? steerAngle : 0.f;
        const Vector3 heading = turn * (Quaternion::AngleAxis(wheelSteer, Vector3::up()) * Vector3::forward());
        const auto& hit = hits[i];
        w.grounded = hit.has_value();
        if (!hit) {
            w.springLength = suspensionRestLength;
            placeVisual(i, w, wheelSteer);
            continue;
        }
        w.springLength = std::max(hit->distance - wheelRadius, 0.f);
        const Vector3 contact = hit->point;
        const Vector3 normal = hit->normal;
        const Vector3 pointVelocity = rb.velocity() + Vector3::Cross(rb.angularVelocity(), contact - centre);

        // Spring and damper, pushing only: a tyre never pulls the bus down onto the road.
        const float compression = suspensionRestLength - w.springLength;
        const float closing = -Vector3::Dot(pointVelocity, normal);
        const float load = std::max(suspensionStiffness * compression + suspensionDamping * closing, 0.f);
        rb.AddForceAtPosition(normal * (load * stepShare), contact);

        // The tyre's own frame on the road.
        Vector3 along = heading - normal * Vector3::Dot(heading, normal);
        if (along.magnitude() < 1e-4f) continue;
        along = along.normalized();
        const Vector3 side = Vector3::Cross(normal, along);
        const float rolling = Vector3::Dot(pointVelocity, along);
        const float slip = Vector3::Dot(pointVelocity, side);

        // Brakes and grip take out at most a part of this wheel's share of the motion per
        // frame. The forces land one step late and the body also turns under them, so taking
        // it all out at once would rock a stopped bus back and forth instead of holding it.
        const float stopRolling = kHoldShare * massShare * std::fabs(rolling) / dt;
        const float stopSlip = kHoldShare * massShare * std::fabs(slip) / dt;

        float push = 0;
        if (!steered && drivenGrounded) push = drive * fade * engineForce / static_cast<float>(drivenGrounded);
        float resist = brakeForce * braking / static_cast<float>(grounded) + rollingResistance * load;
        if (!steered && drivenGrounded) {
            if (in.handbrake) resist += handbrakeForce / static_cast<float>(drivenGrounded);
            resist += engineBrake / static_cast<float>(drivenGrounded);
        }
        push -= sign(rolling) * std::min(resist, stopRolling);
        float grip = -sign(slip) * std::min(lateralGrip * std::fabs(slip), stopSlip);

        // Together they cannot beat the road's friction.
        const float limit = tyreFriction * load;
        const float total = std::sqrt(push * push + grip * grip);
        if (total > limit && total > 0) {
            push *= limit / total;
            grip *= limit / total;
        }
        // Tyre forces act nearer the centre's height than the road, so the bus leans into a
        // corner or a stop instead of rolling over.
        const Vector3 lever = contact + normal * (Vector3::Dot(centre - contact, normal) * (1.f - rollInfluence));
        rb.AddForceAtPosition((along * push + side * grip) * stepShare, lever);

        w.spin = std::fmod(w.spin + rolling / std::max(wheelRadius, 0.01f) * Mathf::Rad2Deg * dt, 360.f);
        placeVisual(i, w, wheelSteer);
    }
}

void BusDriver::placeVisual(size_t i, const Wheel& w, float wheelSteer) {
    if (i >= wheelVisuals.size()) return;
    GameObject* visual = wheelVisuals[i].get();
    if (!visual) return;
    const GameObject& bus = gameObject();
    visual->setPosition(bus.TransformPoint(wheelPositions[i] - Vector3::up() * w.springLength));
    // Steer about the bus's up, then roll about the wheel's axle.
    visual->setRotation(bus.rotation() * Quaternion::AngleAxis(wheelSteer, Vector3::up()) *
                        Quaternion::AngleAxis(w.spin, Vector3::right()));
}

void BusDriver::describe(Describe<BusDriver>& d) {
    d.base<VehicleController>();
    d.field("wheelPositions", &BusDriver::wheelPositions);
    d.field("wheelVisuals", &BusDriver::wheelVisuals);
    d.field("wheelRadius", &BusDriver::wheelRadius);
    d.field("suspensionRestLength", &BusDriver::suspensionRestLength);
    d.field("suspensionStiffness", &BusDriver::suspensionStiffness);
    d.field("suspensionDamping", &BusDriver::suspensionDamping);
    d.field("engineForce", &BusDriver::engineForce);
    d.field("maxSpeed", &BusDriver::maxSpeed);
    d.field("maxReverseSpeed", &BusDriver::maxReverseSpeed);
    d.field("reverseForceShare", &BusDriver::reverseForceShare);
    d.field("brakeForce", &BusDriver::brakeForce);
    d.field("handbrakeForce", &BusDriver::handbrakeForce);
    d.field("rollingResistance", &BusDriver::rollingResistance);
    d.field("lateralGrip", &BusDriver::lateralGrip);
    d.field("tyreFriction", &BusDriver::tyreFriction);
    d.field("rollInfluence", &BusDriver::rollInfluence);
    d.field("gearChangeSpeed", &BusDriver::gearChangeSpeed);
    d.field("engineBrakeForce", &BusDriver::engineBrakeForce);
    d.field("maxSteerAngle", &BusDriver::maxSteerAngle);
    d.field("highSpeedSteerAngle", &BusDriver::highSpeedSteerAngle);
    d.field("steerSpeed", &BusDriver::steerSpeed);
    d.field("steerRampTime", &BusDriver::steerRampTime);
    d.field("steerReturnTime", &BusDriver::steerReturnTime);
    d.field("tiltMultiplier", &BusDriver::tiltMultiplier);
    d.field("maxWheelAngle", &BusDriver::maxWheelAngle);
    d.field("reversing", &BusDriver::reversing);
    d.field("steerAngle", &BusDriver::steerAngle);
    d.field("easedSteer", &BusDriver::easedSteer);
    d.property("forwardSpeed", &BusDriver::forwardSpeed);
    d.property("groundedWheels", &BusDriver::groundedWheels);
}

}  // namespace nextstop
