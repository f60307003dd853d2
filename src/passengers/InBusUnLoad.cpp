#include "passengers/InBusUnLoad.h"

namespace nextstop {

void InBusUnLoad::Start() {}
void InBusUnLoad::Update() {}
void InBusUnLoad::OnTriggerEnter(Collider&) {}
void InBusUnLoad::Clear() {}

void InBusUnLoad::describe(Describe<InBusUnLoad>& d) {
    d.base<Behaviour>();
    d.field("nextPos", &InBusUnLoad::nextPos);
    d.field("incoming", &InBusUnLoad::incoming);
    d.field("gameComplete", &InBusUnLoad::gameComplete);
    d.field("map", &InBusUnLoad::map);
    d.field("completed", &InBusUnLoad::completed);
    d.staticField("toNext", &InBusUnLoad::toNext);
    d.method("Clear", &InBusUnLoad::Clear);
}

}  // namespace nextstop
