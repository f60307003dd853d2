#include "passengers/InBusScript.h"

namespace nextstop {

void InBusScript::Awake() {}
void InBusScript::Update() {}
void InBusScript::OnTriggerEnter(Collider&) {}
void InBusScript::Clear() {}

void InBusScript::describe(Describe<InBusScript>& d) {
    d.base<Behaviour>();
    d.field("nextPos", &InBusScript::nextPos);
    d.field("incoming", &InBusScript::incoming);
    d.staticField("toNext", &InBusScript::toNext);
    d.staticField("entered", &InBusScript::entered);
    d.method("Clear", &InBusScript::Clear);
}

}  // namespace nextstop
