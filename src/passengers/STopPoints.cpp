#include "passengers/STopPoints.h"

namespace nextstop {

void STopPoints::Awake() {}
void STopPoints::Update() {}
void STopPoints::CharacterSpawner() {}
void STopPoints::CharacterSpawner2() {}
void STopPoints::IndexAdder() {}
void STopPoints::ChangeCams() {}

void STopPoints::describe(Describe<STopPoints>& d) {
    d.base<Behaviour>();
    d.field("stopPoints", &STopPoints::stopPoints);
    d.field("characters", &STopPoints::characters);
    d.field("SpawnPoints", &STopPoints::SpawnPoints);
    d.field("Bus", &STopPoints::Bus);
    d.field("door", &STopPoints::door);
    d.field("BusPoint", &STopPoints::BusPoint);
    d.field("inSpawnPoints", &STopPoints::inSpawnPoints);
    d.field("currentIndex", &STopPoints::currentIndex);
    d.field("passIndex", &STopPoints::passIndex);
    d.field("endIndex", &STopPoints::endIndex);
    d.field("once", &STopPoints::once);
    d.field("close", &STopPoints::close);
    d.field("distance", &STopPoints::distance);
    d.field("rccCam", &STopPoints::rccCam);
    d.field("animCamer", &STopPoints::animCamer);
    d.field("shootSound", &STopPoints::shootSound);
    d.field("source", &STopPoints::source);
    d.method("CharacterSpawner", &STopPoints::CharacterSpawner);
    d.method("CharacterSpawner2", &STopPoints::CharacterSpawner2);
    d.method("IndexAdder", &STopPoints::IndexAdder);
    d.method("ChangeCams", &STopPoints::ChangeCams);
}

}  // namespace nextstop
