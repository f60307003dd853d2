#include "desktop/models/ModelSet.h"

namespace nextstop {

void addPeopleModels(std::vector<MeshKind>&) {}

}  // namespace nextstop
