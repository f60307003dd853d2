#include "vehicle/SteeringScheme.h"

namespace nextstop {

SteeringSwitches chooseSteering(SteeringSwitches previous) { return previous; }

}  // namespace nextstop
