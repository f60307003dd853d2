#include "passengers/WalkRound.h"

#include <algorithm>

#include "passengers/BusOutline.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nextstop {

void WalkRound::Awake() { last_ = gameObject().position(); }

// Runs after the controllers' own steps: a figure is made after the scene's behaviours.
void WalkRound::Update() {
    GameObject& figure = gameObject();
    const Vector3 from = last_;
    last_ = figure.position();
    if (last_ == from || !stops || !stops->Bus) return;
    const auto corner = BusOutline(*stops->Bus).cornerOnTheWay(from, headingFor());
    if (!corner) return;
    figure.setPosition(Vector3::MoveTowards(from, *corner, kPace * Time::deltaTime));
    figure.LookAt(*corner);
    last_ = figure.position();
}

// A figure the alighting controller lists walks to the drop-off point; any other to the door.
Vector3 WalkRound::headingFor() const {
    if (unload && std::ranges::any_of(unload->incoming, [&](auto& f) { return f.get() == &gameObject(); }))
        return unload->nextPos->position();
    return stops->BusPoint->position();
}

void WalkRound::describe(Describe<WalkRound>& d) {
    d.base<Behaviour>();
    d.field("stops", &WalkRound::stops);
    d.field("unload", &WalkRound::unload);
}

}  // namespace nextstop
