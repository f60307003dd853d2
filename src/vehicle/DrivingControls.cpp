#include "vehicle/DrivingControls.h"

#include <algorithm>
#include <cmath>

#include "level/levelFail.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {
// Clockwise angle of `p` around `centre` on the canvas (y grows downwards), degrees.
float angleAround(Vector2 centre, Vector2 p) {
    return std::atan2(p.x - centre.x, centre.y - p.y) * Mathf::Rad2Deg;
}

float wrap180(float degrees) {
    while (degrees > 180.f) degrees -= 360.f;
    while (degrees < -180.f) degrees += 360.f;
    return degrees;
}
}  // namespace

bool DrivingControls::isHeld(const Ref<PointerHold>& h) {
    const PointerHold* p = h.get();
    return p && p->held;
}

VehicleController* DrivingControls::vehicle() {
    VehicleController* v = vehicle_.get();
    if (!v || !v->gameObject().activeInHierarchy()) {
        // The bus left behind lets go of everything, or it would drive on by itself when
        // it comes back.
        if (v) v->inputs = {};
        v = world().FindObjectOfType<VehicleController>();
        vehicle_ = v;
    }
    return v;
}

void DrivingControls::Update() {
    VehicleController* v = vehicle();
    const bool tilt = v && v->tiltSteering;
    const bool wheelMode = v && v->wheelSteering;
    if (GameObject* group = buttonControls.get()) group->SetActive(!tilt && !wheelMode);
    PointerHold* w = wheel.get();
    if (w) {
        w->gameObject().SetActive(wheelMode && levelFail::wheelGui);
        turnWheel(*w);
    }
    if (!v) return;

    VehicleInputs& in = v->inputs;
    const bool back = isHeld(reversePedal);
    in.throttle = (isHeld(forwardPedal) || back) ? 1.f : 0.f;
    in.reverse = back;
    in.brake = isHeld(brakePedal) ? 1.f : 0.f;
    in.steer = (isHeld(steerRight) ? 1.f : 0.f) - (isHeld(steerLeft) ? 1.f : 0.f);
    in.steerDigital = true;
    in.wheelAngle = wheelAngle;
}

float DrivingControls::keySteer() {
    const bool left = Input::GetKey(Key::Left) || Input::GetKey(Key::A);
    const bool right = Input::GetKey(Key::Right) || Input::GetKey(Key::D);
    return left == right ? 0.f : right ? 1.f : -1.f;
}

// The wheel follows the pointer's turn around its centre, from wherever it was grabbed, or
// turns while a steering key is held, and springs back once let go.
void DrivingControls::turnWheel(PointerHold& w) {
    GameObject& o = w.gameObject();
    const auto* rect = o.GetComponent<RectTransform>();
    if (w.held && rect) {
        const float a = angleAround(rect->screenRect().center(), w.position);
        if (grabbing_) wheelAngle += wrap180(a - grabAngle_);
        grabbing_ = true;
        grabAngle_ = a;
    } else if (const float key = w.gameObject().activeInHierarchy() ? keySteer() : 0.f; key != 0) {
        grabbing_ = false;
        // Turning back through the centre goes at the quicker of the two paces.
        const float pace = key * wheelAngle < 0 ? std::max(wheelKeySpeed, wheelReturnSpeed) : wheelKeySpeed;
        wheelAngle = Mathf::MoveTowards(wheelAngle, key * maxWheelAngle, pace * Time::unscaledDeltaTime);
    } else {
        grabbing_ = false;
        wheelAngle = Mathf::MoveTowards(wheelAngle, 0.f, wheelReturnSpeed * Time::unscaledDeltaTime);
    }
    wheelAngle = Mathf::Clamp(wheelAngle, -maxWheelAngle, maxWheelAngle);
    // Interface elements turn counterclockwise for a positive angle about z.
    o.setLocalRotation(Quaternion::Euler(0, 0, -wheelAngle));
}

void DrivingControls::describe(Describe<DrivingControls>& d) {
    d.field("forwardPedal", &DrivingControls::forwardPedal);
    d.field("reversePedal", &DrivingControls::reversePedal);
    d.field("brakePedal", &DrivingControls::brakePedal);
    d.field("steerLeft", &DrivingControls::steerLeft);
    d.field("steerRight", &DrivingControls::steerRight);
    d.field("buttonControls", &DrivingControls::buttonControls);
    d.field("wheel", &DrivingControls::wheel);
    d.field("maxWheelAngle", &DrivingControls::maxWheelAngle);
    d.field("wheelReturnSpeed", &DrivingControls::wheelReturnSpeed);
    d.field("wheelKeySpeed", &DrivingControls::wheelKeySpeed);
    d.field("wheelAngle", &DrivingControls::wheelAngle);
}

}  // namespace nextstop
