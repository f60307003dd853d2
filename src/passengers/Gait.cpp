#include "passengers/Gait.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nextstop {

void Gait::Awake() {
    animation_ = gameObject().GetComponent<Animation>();
    last_ = gameObject().position();
}

// Runs after the controllers' steps: a figure is made after the scene's behaviours, and on
// a walker it comes after its Waypoints.
void Gait::Update() {
    if (Time::deltaTime <= 0) return;  // paused: the pose holds
    GameObject& figure = gameObject();
    Vector3 step = figure.position() - last_;
    last_ = figure.position();
    step.y = 0;
    if (!animation_) return;
    if (step.magnitude() < kStillBelow * Time::deltaTime) {
        animation_->Play("stand");
        return;
    }
    animation_->Play("walk");
    // Most frames it already faces its way (the controllers turn it too): nothing to turn.
    const Vector3 way = step.normalized();
    if (Vector3::Dot(figure.forward(), way) > 0.9999f) return;
    figure.setRotation(Quaternion::Slerp(figure.rotation(), Quaternion::LookRotation(way),
                                         std::min(1.f, kTurnRate * Time::deltaTime)));
}

void Gait::describe(Describe<Gait>& d) { d.base<Behaviour>(); }

}  // namespace nextstop
