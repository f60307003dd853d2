#pragma once
// A full-screen advert suspends the game behind it, as on a phone. While an interstitial or a
// rewarded video covers the screen the world gets no frames: its clocks, delayed calls,
// routines, physics and sound sources stay where the cover found them, and only the ads'
// own time runs. The real time spent under the cover is not handed on, so play goes on with
// an ordinary frame once it closes, the frame that delivers a watched video's reward.
//
// Presses made under the cover belong to the ad; releases still reach the game, and are
// published with its next frame, so nothing let go under the cover stays held after it.

union SDL_Event;

namespace nextstop {

class World;
class HouseAds;
class InputMapper;

class CoverHold {
public:
    CoverHold(World& world, HouseAds& ads, InputMapper& mapper);

    // A full-screen advert is up: the world, its input and its sound wait.
    bool holding() const;
    // Whether a polled event goes on to the game's input.
    bool reachesGame(const SDL_Event& event) const;
    // After the pass's events: `realDeltaTime` seconds since the last pass. Unless held, the
    // input is published and the world runs its frame; the ads advance in any case.
    void frame(float realDeltaTime);

private:
    World& world_;
    HouseAds& ads_;
    InputMapper& mapper_;
};

}  // namespace nextstop
