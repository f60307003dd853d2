#pragma once
// The window loop's choice, each pass, of what the world gets: the pass's input and a frame of
// its real time, and the house ads their time.

union SDL_Event;

namespace nextstop {

class World;
class HouseAds;
class InputMapper;

class CoverHold {
public:
    CoverHold(World& world, HouseAds& ads, InputMapper& mapper);

    // A full-screen advert is up.
    bool holding() const;
    // Whether a polled event goes on to the game's input.
    bool reachesGame(const SDL_Event& event) const;
    // After the pass's events: `realDeltaTime` seconds since the last pass.
    void frame(float realDeltaTime);

private:
    World& world_;
    HouseAds& ads_;
    InputMapper& mapper_;
};

}  // namespace nextstop
