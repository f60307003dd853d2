#include "frontend/ModeSelection.h"

namespace nextstop {

void ModeSelection::describe(Describe<ModeSelection>& d) {
    d.base<Behaviour>();
    d.staticField("instance", &ModeSelection::instance);
}

}  // namespace nextstop
