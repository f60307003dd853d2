#include "state/BusIndex.h"

#include <string>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace nextstop {

int32_t chosenBusIndex() {
    const int32_t saved = PlayerPrefs::GetInt("CarColor");
    if (saved >= 0 && saved < kBusCount) return saved;
    // Every reader asks; the same text is logged only the first time.
    Log::ErrorOnce("CarColor " + std::to_string(saved) + " names no bus; bus 0 is used");
    return 0;
}

}  // namespace nextstop
