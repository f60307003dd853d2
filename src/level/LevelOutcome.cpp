/*
 * The ending recorded first blocks the other; asking for the same one again succeeds.
 */
#include "level/LevelOutcome.h"

namespace nextstop {

bool LevelOutcome::complete() {
    if (timeUp) return false;
    completed = true;
    return true;
}

bool LevelOutcome::runOutOfTime() {
    if (completed) return false;
    timeUp = true;
    return true;
}

}  // namespace nextstop
