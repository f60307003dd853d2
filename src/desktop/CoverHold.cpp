/*
 * Asks the ads on each call whether a cover is up, keeping no state of its own, and by that answer
 * filters events and skips the world's frame.
 */
#include "desktop/CoverHold.h"

#include <SDL.h>

#include "desktop/HouseAds.h"
#include "desktop/InputMapper.h"
#include "platform/World.h"

namespace nextstop {

CoverHold::CoverHold(World& world, HouseAds& ads, InputMapper& mapper) : world_(world), ads_(ads), mapper_(mapper) {}

bool CoverHold::holding() const { return ads_.cover() != HouseAds::Cover::None; }

bool CoverHold::reachesGame(const SDL_Event& event) const {
    if (!holding()) return true;
    switch (event.type) {
        case SDL_KEYDOWN: case SDL_TEXTINPUT: case SDL_CONTROLLERBUTTONDOWN:
        case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN: case SDL_FINGERMOTION:
            return false;
        default:
            // Releases, and a stick or trigger saying where it is now, which may be one.
            return true;
    }
}

void CoverHold::frame(float realDeltaTime) {
    if (!holding()) {
        // Input is published before the world's frame so that the frame sees this pass's events;
        // under a cover both wait together.
        mapper_.endEvents(world_.input(), realDeltaTime);
        world_.Frame(realDeltaTime);
    }
    ads_.advance(realDeltaTime);
}

}  // namespace nextstop
