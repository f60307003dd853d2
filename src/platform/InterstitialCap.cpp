/*
 * Paces adverts by the play time at which the last one was admitted.
 */
#include "platform/InterstitialCap.h"

#include <algorithm>

#include "platform/Settings.h"

namespace nextstop {

double InterstitialCap::gapSeconds() { return std::max(Settings::number("interstitialMinutes", 3), 0.0) * 60; }

bool InterstitialCap::admit(double now) {
    // The first request passes at once, since last_ means nothing until an advert has shown.
    if (shown_ > 0 && now - last_ < gapSeconds()) return false;
    ++shown_;
    last_ = now;
    return true;
}

}  // namespace nextstop
