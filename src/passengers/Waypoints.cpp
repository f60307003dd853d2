#include "passengers/Waypoints.h"

namespace nextstop {

void Waypoints::Update() {}
void Waypoints::move() {}
void Waypoints::OnTriggerEnter(Collider&) {}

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
