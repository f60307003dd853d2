#include "passengers/Direction.h"

namespace nextstop {

void Direction::Awake() {}
void Direction::OnTriggerEnter(Collider&) {}
void Direction::destroyarr() {}

void Direction::describe(Describe<Direction>& d) {
    d.base<Behaviour>();
    d.field("leftarr", &Direction::leftarr);
    d.field("rightarr", &Direction::rightarr);
    d.field("straightarr", &Direction::straightarr);
    d.field("backarr", &Direction::backarr);
    d.field("cubeno", &Direction::cubeno);
    d.method("destroyarr", &Direction::destroyarr);
}

}  // namespace nextstop
