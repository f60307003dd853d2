#include "desktop/models/ModelSet.h"

namespace nextstop {

void addStreetModels(std::vector<MeshKind>&) {}

}  // namespace nextstop
