#include "passengers/InBusScript.h"

namespace nextstop {

void InBusScript::describe(Describe<InBusScript>& d) {
    d.base<Behaviour>();
    d.staticField("toNext", &InBusScript::toNext);
    d.staticField("entered", &InBusScript::entered);
}

}  // namespace nextstop
