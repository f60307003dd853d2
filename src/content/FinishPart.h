#pragma once
// The finish: a chequered gate across the road that completes the level as the bus drives
// through it, once the passengers are off at the terminus before it.

#include "content/LevelPart.h"

namespace nextstop::levelparts {

inline constexpr double kFinishPostOut = 1.2;  // posts stand this far beyond the kerb
inline constexpr double kFinishClearance = 5.2;  // under the banner: over the tallest bus by far

class FinishPart : public LevelPart {
public:
    using LevelPart::LevelPart;
    void build();
};

}  // namespace nextstop::levelparts
