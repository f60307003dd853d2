#pragma once
// The level's background sound: a quiet bed of the place the road starts in (a town's hum,
// wind and birds in the country, surf and gulls at a harbour) and crickets over it at night.

#include "content/LevelPart.h"

namespace nextstop::levelparts {

class AmbiencePart : public LevelPart {
public:
    using LevelPart::LevelPart;
    void build();

    // The bed's clip for a theme of the roadside.
    static const char* clipOf(RoadsideTheme theme);
};

}  // namespace nextstop::levelparts
