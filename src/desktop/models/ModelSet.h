#pragma once
// The models built by code, by family, each appending its meshes to the renderer's list.
// Names are dotted by family ("bus.city.body", "person.torso", "house.gable") and unique.

#include <vector>

#include "desktop/MeshLibrary.h"

namespace nextstop {

void addVehicleModels(std::vector<MeshKind>& kinds);
void addPeopleModels(std::vector<MeshKind>& kinds);
void addStreetModels(std::vector<MeshKind>& kinds);

}  // namespace nextstop
