#include "vehicle/Autopilot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "passengers/STopPoints.h"
#include "passengers/Waypoints.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Vehicle.h"
#include "platform/World.h"
#include "vehicle/BusDriver.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/RoutePath.h"

namespace nextstop {

namespace {
constexpr float kWheelbase = 7.6f;     // for a controller that does not tell us its own
constexpr float kHorizon = 60.f;       // m of route looked at for corners
constexpr float kSample = 2.5f;        // m between route samples
constexpr float kCornerSpan = 10.f;    // m over which a change of heading is measured
constexpr float kLockMargin = 1.1f;    // keep some lock in hand in every corner
constexpr float kHoldBelow = 1.2f;     // m/s: below this a stop is held by the handbrake
constexpr int32_t kRefreshFrames = 30; // walkers come and go; looking each frame is wasted
constexpr float kPathHalfWidth = 1.6f; // m either side of the bus's line a walker would touch it
constexpr float kWalkerStandoff = 3.f; // m from the nose to a crossing walker's line, waiting
constexpr float kWalkerSlack = 1.f;    // s the bus means to be past before a walker can come
constexpr float kTailClearance = 1.f;  // m past a walker's line the tail counts as clear
constexpr float kPullShare = 0.7f;     // of the engine's push the bus is counted on to speed up by

Vector3 flat(Vector3 v) { return {v.x, 0, v.z}; }

float flatLength(Vector3 v) { return std::hypot(v.x, v.z); }

// Heading change in radians between two flat directions.
float turnBetween(Vector3 a, Vector3 b) {
    const float la = flatLength(a), lb = flatLength(b);
    if (la < 1e-4f || lb < 1e-4f) return 0;
    const float c = Mathf::Clamp((a.x * b.x + a.z * b.z) / (la * lb), -1.f, 1.f);
    return std::acos(c);
}

float wheelbaseOf(const VehicleController& v, float* rearOffset) {
    *rearOffset = 0;
    const auto* bus = dynamic_cast<const BusDriver*>(&v);
    if (!bus || bus->wheelPositions.size() < 4) return kWheelbase;
    const auto& w = bus->wheelPositions;
    const float front = (w[0].z + w[1].z) / 2, rear = (w[2].z + w[3].z) / 2;
    *rearOffset = rear;
    return std::max(front - rear, 1.f);
}

// Degrees of front-wheel lock the bus has at `speed`, as its own controller allows.
float lockAt(const VehicleController& v, float speed) {
    const auto* bus = dynamic_cast<const BusDriver*>(&v);
    if (!bus) return 35.f;
    const float share = bus->maxSpeed > 0 ? Mathf::Clamp01(std::fabs(speed) / bus->maxSpeed) : 0.f;
    return bus->maxSteerAngle + (bus->highSpeedSteerAngle - bus->maxSteerAngle) * share;
}

float forwardSpeedOf(const VehicleController& v) {
    const Rigidbody* rb = v.body.get();
    return rb ? Vector3::Dot(rb->velocity(), v.gameObject().forward()) : 0.f;
}

// m/s² the bus can be counted on to speed up by.
float pullOf(const VehicleController& v) {
    const auto* bus = dynamic_cast<const BusDriver*>(&v);
    const Rigidbody* rb = v.body.get();
    if (!bus || !rb || !(rb->mass > 0)) return 1.f;
    return std::max(kPullShare * bus->engineForce / rb->mass, 0.1f);
}

// Seconds to cover `distance` from `speed`, speeding up at `pull` to `top` and holding it there.
float secondsToCover(float distance, float speed, float pull, float top) {
    speed = std::max(speed, 0.f);
    top = std::max(top, 0.5f);
    if (speed >= top) return distance / top;
    const float rampTime = (top - speed) / pull;
    const float rampDistance = (speed + top) / 2 * rampTime;
    if (distance <= rampDistance) return (std::sqrt(speed * speed + 2 * pull * distance) - speed) / pull;
    return rampTime + (distance - rampDistance) / top;
}

// Seconds until the walker could first be within `half` m either side of the bus's line, which
// runs through `origin` with `right` across it: none while it is in it already, never while it
// stands. It walks straight at its target; from there it might turn straight for the line.
float secondsUntilInPath(const Waypoints& w, Vector3 origin, Vector3 right, float half) {
    const Vector3 at = w.gameObject().position();
    const float side = Vector3::Dot(flat(at - origin), right);
    if (std::fabs(side) <= half) return 0;
    constexpr float never = std::numeric_limits<float>::max();
    if (!w.go || !(w.speed > 0) || w.num < 0 || w.num >= static_cast<int32_t>(w.waypoints.size())) return never;
    const GameObject* target = w.waypoints[w.num].get();
    if (!target) return never;
    const float targetSide = Vector3::Dot(flat(target->position() - origin), right);
    const float legTime = Vector3::Distance(at, target->position()) / w.speed;
    if (std::fabs(targetSide) <= half || (side > 0) != (targetSide > 0))
        return legTime * (std::fabs(side) - half) / std::fabs(side - targetSide);
    return legTime + (std::fabs(targetSide) - half) / w.speed;
}
}  // namespace

void Autopilot::engage(World& world, bool wanted) {
    on = wanted;
    if (!wanted) return;
    for (Autopilot* a : world.FindObjectsOfType<Autopilot>())
        if (!a->gameObject().destroyPending()) return;
    // It outlives scene changes, so switched on in the menus it drives the level they load.
    GameObject* driver = world.CreateGameObject("Autopilot");
    driver->AddComponent<Autopilot>();
    world.DontDestroyOnLoad(driver);
}

void Autopilot::OnDisable() { releaseControls(); }

void Autopilot::takeControls() {
    if (driving_) return;
    driving_ = true;
    // The on-screen pedals rewrite the inputs every frame; they rest while we drive.
    for (DrivingControls* c : world().FindObjectsOfType<DrivingControls>())
        if (c->enabled) {
            c->enabled = false;
            silenced_.emplace_back(c);
        }
}

void Autopilot::releaseControls() {
    if (!driving_) return;
    driving_ = false;
    for (auto& c : silenced_)
        if (DrivingControls* d = c.get()) d->enabled = true;
    silenced_.clear();
    if (VehicleController* v = vehicle_.get()) {
        if (v->tiltSteering) world().input().acceleration.x = 0;
        v->inputs = {};
    }
}

void Autopilot::Update() {
    if (!on) {
        releaseControls();
        return;
    }
    VehicleController* v = vehicle_.get();
    if (!v || !v->gameObject().activeInHierarchy()) {
        if (v) v->inputs = {};
        v = nullptr;
        // The bus the level switched on; the others stand switched off, and the showroom's
        // display buses carry a controller switched off.
        for (VehicleController* c : world().FindObjectsOfType<VehicleController>())
            if (c->isActiveAndEnabled()) {
                v = c;
                break;
            }
        // Another bus, or a new scene's, comes with on-screen controls of its own to silence.
        releaseControls();
        vehicle_ = v;
    }
    if (!v) return;
    takeControls();
    if (!route_) route_ = world().FindObjectOfType<RoutePath>();
    if (!stops_) stops_ = world().FindObjectOfType<STopPoints>();

    VehicleInputs& in = v->inputs;
    held = !v->canDrive();
    if (held) {
        // Held at a stop, after a crash or in the countdown: hands off until released.
        in.throttle = in.brake = 0;
        in.handbrake = false;
        return;
    }
    if (!(Time::deltaTime > 0)) return;

    GameObject& bus = v->gameObject();
    const float speed = forwardSpeedOf(*v);
    const RoutePath* route = route_.get();
    const bool hasRoute = route && route->points().size() >= 2;
    const float along = hasRoute ? route->distanceAlong(bus.position()) : 0.f;

    targetSpeed = cruiseSpeed;
    if (hasRoute) targetSpeed = std::min(targetSpeed, speedLimit(*route, along));
    targetSpeed = std::min(targetSpeed, stopLimit(hasRoute ? route : nullptr, along));
    const std::optional<float> walkerSpeed = walkerLimit(bus, speed, std::max(targetSpeed, stopSpeed));
    givingWay = walkerSpeed.has_value();
    if (walkerSpeed) targetSpeed = std::min(targetSpeed, *walkerSpeed);

    // Pedals: follow the target speed, and hold a stop with the handbrake, since the brake
    // pedal at a standstill would put the box into reverse.
    in.reverse = false;
    in.handbrake = false;
    in.throttle = in.brake = 0;
    const float error = targetSpeed - speed;
    if (targetSpeed < 0.2f && speed < kHoldBelow) {
        in.handbrake = true;
    } else if (error > 0) {
        in.throttle = Mathf::Clamp01(0.5f * error + 0.15f * targetSpeed / std::max(cruiseSpeed, 1.f));
    } else if (error < -0.5f) {
        in.brake = Mathf::Clamp01(-0.3f * error);
    }

    if (hasRoute) {
        float rearOffset = 0;
        wheelbaseOf(*v, &rearOffset);
        const float ahead = lookAhead + lookAheadPerSpeed * std::max(speed, 0.f) - rearOffset;
        steerTowards(*v, route->pointAt(along + ahead));
    } else if (STopPoints* s = stops_.get();
               s && s->currentIndex < static_cast<int32_t>(s->stopPoints.size())) {
        if (GameObject* marker = s->stopPoints[s->currentIndex].get()) steerTowards(*v, marker->position());
    }
}

// The fastest the bus may go now so that every corner within the horizon can be taken, with
// enough grip and enough steering lock, braking gently from here to there.
float Autopilot::speedLimit(const RoutePath& route, float along) const {
    const VehicleController* v = vehicle_.get();
    float rear = 0;
    const float wheelbase = v ? wheelbaseOf(*v, &rear) : kWheelbase;
    const auto* bus = v ? dynamic_cast<const BusDriver*>(v) : nullptr;
    float limit = cruiseSpeed;
    const float half = kCornerSpan / 2;
    // A sample's neighbours are mostly samples too: each route point is asked for up to three
    // times. Remembered by the exact distance asked, so the answers are the route's own.
    struct Known {
        uint32_t at;
        Vector3 point;
    };
    std::array<Known, 8> known{};
    size_t count = 0, next = 0;
    auto pointAt = [&](float at) {
        const uint32_t key = std::bit_cast<uint32_t>(at);
        for (size_t i = 0; i < count; ++i)
            if (known[i].at == key) return known[i].point;
        const Vector3 p = route.pointAt(at);
        known[next] = {key, p};
        next = (next + 1) % known.size();
        count = std::min(count + 1, known.size());
        return p;
    };
    for (float d = 0; d <= kHorizon; d += kSample) {
        const float at = along + d;
        const Vector3 p = pointAt(at);
        const float bend = turnBetween(p - pointAt(at - half), pointAt(at + half) - p);
        // Two chords of an arc part by half the arc's turn.
        const float curvature = bend / half;
        if (curvature < 1e-4f) continue;
        float corner = std::sqrt(cornerGrip / curvature);
        if (bus && bus->maxSteerAngle > bus->highSpeedSteerAngle) {
            // Lock fades with speed: the corner wants this much, at this speed it is there.
            const float need = std::atan(kLockMargin * wheelbase * curvature) * Mathf::Rad2Deg;
            const float share = (bus->maxSteerAngle - need) / (bus->maxSteerAngle - bus->highSpeedSteerAngle);
            corner = std::min(corner, std::max(share, 0.15f) * bus->maxSpeed);
        }
        limit = std::min(limit, std::sqrt(corner * corner + 2 * slowing * d));
    }
    if (!route.closed) {
        // The route's end is the destination: roll up to it and stay.
        const float left = route.length() - along;
        limit = std::min(limit, std::sqrt(2 * slowing * std::max(left - 2.f, 0.f)));
    }
    return limit;
}

// Slow enough at the current stop that the stop controller catches the bus in its window.
float Autopilot::stopLimit(const RoutePath* route, float along) const {
    const STopPoints* s = stops_.get();
    if (!s || !s->isActiveAndEnabled() || s->currentIndex < 0 ||
        s->currentIndex >= static_cast<int32_t>(s->stopPoints.size()))
        return cruiseSpeed;
    const GameObject* marker = s->stopPoints[s->currentIndex].get();
    const VehicleController* v = vehicle_.get();
    if (!marker || !v) return cruiseSpeed;
    const Vector3 at = marker->position();
    const Vector3 bus = v->gameObject().position();
    const float straight = Vector3::Distance(at, bus);
    float left = route ? route->distanceAlong(at) - along : flatLength(flat(at - bus));
    if (left < -STopPoints::kWindowFar && straight > 2 * STopPoints::kWindowFar) return cruiseSpeed;  // behind us
    left -= (STopPoints::kWindowNear + STopPoints::kWindowFar) / 2;
    if (left <= stopRun || straight <= stopRun) return stopSpeed;
    return std::sqrt(stopSpeed * stopSpeed + 2 * slowing * (left - stopRun));
}

// The speed that stops the bus short of a walker in its way, or of the line of one crossing
// ahead that could step into its path before the tail is past; none when no walker is.
std::optional<float> Autopilot::walkerLimit(const GameObject& bus, float speed, float top) {
    if (--framesToRefresh_ <= 0) {
        framesToRefresh_ = kRefreshFrames;
        walkers_.clear();
        for (Waypoints* w : world().FindObjectsOfType<Waypoints>()) walkers_.emplace_back(w);
    }
    // Measured from the nose and the tail: they stand about two metres beyond the wheels.
    float nose = 0, tail = 6.f;
    if (const auto* d = dynamic_cast<const BusDriver*>(vehicle_.get()); d && d->wheelPositions.size() >= 4) {
        const auto& w = d->wheelPositions;
        nose = std::max(w[0].z, w[1].z) + 2.f;
        tail = 2.f - std::min(w[2].z, w[3].z);
    }
    const Vector3 forward = flat(bus.forward()), right = flat(bus.right());
    const Vector3 origin = bus.position() + forward * nose;
    const float cone = std::tan(walkerCone * Mathf::Deg2Rad);
    const float horizon = walkerRange + kWalkerStandoff + speed * speed / (2 * slowing);
    const float pull = pullOf(*vehicle_);
    std::optional<float> limit;
    for (auto& ref : walkers_) {
        const Waypoints* w = ref.get();
        if (!w || !w->gameObject().activeInHierarchy() || w->gameObject().destroyPending()) continue;
        const Vector3 to = flat(w->gameObject().position() - origin);
        const float ahead = Vector3::Dot(to, forward);
        if (ahead <= -nose) continue;
        // The cone, never narrower than the bus nor wider than the road.
        const float width = std::min(walkerWidth, std::max(kPathHalfWidth, ahead * cone));
        const bool inTheWay = flatLength(to) <= walkerRange && std::fabs(Vector3::Dot(to, right)) <= width;
        if (!inTheWay) {
            // Alongside, stopping would only wait for it to walk into the side.
            if (ahead <= 0 || ahead > horizon) continue;
            const float comes = secondsUntilInPath(*w, origin, right, kPathHalfWidth);
            const float gone = secondsToCover(ahead + nose + tail + kTailClearance, speed, pull, top);
            if (comes > gone + kWalkerSlack) continue;
        }
        const float wait = std::sqrt(2 * slowing * std::max(ahead - kWalkerStandoff, 0.f));
        limit = std::min(limit.value_or(wait), wait);
    }
    return limit;
}

// Pure pursuit from the rear axle: the arc through the target point tangent to the heading.
void Autopilot::steerTowards(VehicleController& v, Vector3 target) {
    GameObject& bus = v.gameObject();
    float rearOffset = 0;
    const float wheelbase = wheelbaseOf(v, &rearOffset);
    const Vector3 rear = bus.TransformPoint({0, 0, rearOffset});
    const Vector3 to = flat(target - rear);
    const float x = Vector3::Dot(to, flat(bus.right()));
    const float z = Vector3::Dot(to, flat(bus.forward()));
    const float reach2 = std::max(x * x + z * z, 1e-3f);
    float angle = std::atan(wheelbase * 2 * x / reach2) * Mathf::Rad2Deg;
    if (z < 0) angle = x >= 0 ? 90.f : -90.f;  // behind: full lock round
    const float lock = std::max(lockAt(v, forwardSpeedOf(v)), 1.f);
    const float steer = Mathf::Clamp(angle / lock, -1.f, 1.f);

    VehicleInputs& in = v.inputs;
    // Its steering is worked out afresh every frame: followed at once, never eased.
    in.steer = 0;
    in.steerDigital = false;
    in.tilt = 0;
    in.wheelAngle = 0;
    const auto* driver = dynamic_cast<const BusDriver*>(&v);
    if (v.wheelSteering) {
        in.wheelAngle = steer * (driver ? driver->maxWheelAngle : 180.f);
    } else if (v.tiltSteering) {
        // The controller reads the device's tilt itself; the autopilot holds it.
        in.tilt = steer / (driver && driver->tiltMultiplier > 0 ? driver->tiltMultiplier : 1.f);
        world().input().acceleration.x = in.tilt;
    } else {
        in.steer = steer;
    }
}

void Autopilot::describe(Describe<Autopilot>& d) {
    d.base<Behaviour>();
    d.staticField("on", &Autopilot::on);
    d.field("cruiseSpeed", &Autopilot::cruiseSpeed);
    d.field("lookAhead", &Autopilot::lookAhead);
    d.field("lookAheadPerSpeed", &Autopilot::lookAheadPerSpeed);
    d.field("cornerGrip", &Autopilot::cornerGrip);
    d.field("slowing", &Autopilot::slowing);
    d.field("stopSpeed", &Autopilot::stopSpeed);
    d.field("stopRun", &Autopilot::stopRun);
    d.field("walkerRange", &Autopilot::walkerRange);
    d.field("walkerCone", &Autopilot::walkerCone);
    d.field("walkerWidth", &Autopilot::walkerWidth);
    d.field("targetSpeed", &Autopilot::targetSpeed);
    d.field("givingWay", &Autopilot::givingWay);
    d.field("held", &Autopilot::held);
}

}  // namespace nextstop
