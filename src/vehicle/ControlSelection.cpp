#include "vehicle/ControlSelection.h"

namespace nextstop {

void ControlSelection::describe(Describe<ControlSelection>& d) {
    d.base<Behaviour>();
    d.staticField("simple", &ControlSelection::simple);
    d.staticField("tilt", &ControlSelection::tilt);
    d.staticField("steering", &ControlSelection::steering);
    d.staticField("isOnce", &ControlSelection::isOnce);
}

}  // namespace nextstop
