#include "passengers/InBusUnLoad.h"

namespace nextstop {

void InBusUnLoad::describe(Describe<InBusUnLoad>& d) {
    d.base<Behaviour>();
    d.staticField("toNext", &InBusUnLoad::toNext);
}

}  // namespace nextstop
