#include "desktop/models/ModelSet.h"

namespace nextstop {

void addVehicleModels(std::vector<MeshKind>&) {}

}  // namespace nextstop
