#include "passengers/Waypoints.h"

#include "level/GuiManager.h"
#include "level/levelFail.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"

namespace nextstop {

void Waypoints::Update() {
    // The distance is taken before `go` is looked at, so a standing walker with a broken
    // path is reported like a walking one.
    float d = Vector3::Distance(gameObject().position(), waypoints.at(num)->position());
    if (!go) return;
    if (d > minDist) {
        move();
        return;
    }
    // Reached: pick the next target; the walker stands still this frame.
    int count = static_cast<int>(waypoints.size());
    if (random) {
        num = Random::Range(0, count);
    } else {
        num = num + 1;
        if (num == count) num = 0;
    }
}

void Waypoints::move() {
    GameObject& self = gameObject();
    self.LookAt(waypoints.at(num)->position());
    self.setPosition(self.position() + self.forward() * speed * Time::deltaTime);
}

void Waypoints::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    go = false;
    GuiManager& hud = *GuiManager::instance;
    // Kinematic stops the bus where it is; unlike a fail volume, the wheel stays drawn.
    Ref<Rigidbody> body = hud.trucks.at(hud.currentIndex)->GetComponent<Rigidbody>();
    body->isKinematic = true;
    levelFail::instance->callRespawn();
}

void Waypoints::describe(Describe<Waypoints>& d) {
    d.base<Behaviour>();
    d.field("waypoints", &Waypoints::waypoints);
    d.field("speed", &Waypoints::speed);
    d.field("minDist", &Waypoints::minDist);
    d.field("num", &Waypoints::num);
    d.field("random", &Waypoints::random);
    d.field("go", &Waypoints::go);
    d.method("move", &Waypoints::move);
}

}  // namespace nextstop
