#pragma once
// The showroom behind the front end's menus: its hall, the hall's lamps and windows, and the
// turntable the buses stand on. Listed with the vehicles, whose stage it is.

#include <vector>

#include "desktop/MeshLibrary.h"

namespace nextstop {

void addShowroomModels(std::vector<MeshKind>& kinds);

}  // namespace nextstop
