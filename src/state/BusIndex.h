#pragma once
// The bus the player chose in the showroom, as every level reads it.

#include <cstdint>

namespace nextstop {

inline constexpr int32_t kBusCount = 3;

// "CarColor" when it names one of the three buses; bus 0 for any other stored value, which is
// logged once a run and left stored as it is.
int32_t chosenBusIndex();

}  // namespace nextstop
