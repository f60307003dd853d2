#include "desktop/CoverHold.h"

#include <SDL.h>

#include "desktop/HouseAds.h"
#include "desktop/InputMapper.h"
#include "platform/World.h"

namespace nextstop {

CoverHold::CoverHold(World& world, HouseAds& ads, InputMapper& mapper) : world_(world), ads_(ads), mapper_(mapper) {}

bool CoverHold::holding() const { return ads_.cover() != HouseAds::Cover::None; }

bool CoverHold::reachesGame(const SDL_Event& event) const {
    switch (event.type) {
        case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP: case SDL_MOUSEWHEEL:
            return !holding();
        default:
            return true;
    }
}

void CoverHold::frame(float realDeltaTime) {
    mapper_.endEvents(world_.input(), realDeltaTime);
    world_.Frame(realDeltaTime);
    ads_.advance(realDeltaTime);
}

}  // namespace nextstop
