#pragma once
// The finish: a chequered gate across the road that completes the level as the bus drives
// through it, once the passengers are off at the terminus before it. Until then it is shut,
// so that no way round the stops reaches the end; a free drive may leave it open all along.

#include "content/LevelPart.h"

namespace nextstop::levelparts {

inline constexpr double kFinishPostOut = 1.2;  // posts stand this far beyond the kerb
inline constexpr double kFinishClearance = 5.2;  // under the banner: over the tallest bus by far

class FinishPart : public LevelPart {
public:
    using LevelPart::LevelPart;
    void build();
    // What the delivery at the terminus shows: the completion panel where no gate follows;
    // where one does, the notice sending the bus on, and the gate opens with it unless it is
    // open all along.
    static const char* deliveryShows(const LevelLayout& layout);
    static bool shutUntilDelivery(const LevelLayout& layout);
};

}  // namespace nextstop::levelparts
