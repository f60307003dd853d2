#pragma once
// What lines the road: buildings, plants and fixtures of the stretch's theme, kept off the
// road, the fail zones, the roadside events' places and each other.

#include "content/LevelPart.h"

namespace nextstop::levelparts {

class RoadsidePart : public LevelPart {
public:
    using LevelPart::LevelPart;
    void build();

private:
    void addScenery();
};

}  // namespace nextstop::levelparts
