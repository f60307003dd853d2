#include "passengers/CompleteScript.h"

namespace nextstop {

void CompleteScript::OnTriggerEnter(Collider&) {}

void CompleteScript::describe(Describe<CompleteScript>& d) {
    d.base<Behaviour>();
    d.field("levelcomplete", &CompleteScript::levelcomplete);
}

}  // namespace nextstop
