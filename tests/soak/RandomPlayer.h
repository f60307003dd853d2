#pragma once
// A player who knows nothing of the game: holds keys down for a while, taps whatever button a
// tap would reach (and now and then the empty screen), tilts the device, waits, asks for any
// listed scene, hands the bus to the autopilot or takes it back, and changes what the network
// and the adverts answer. Every choice comes from one seed, so a run can be repeated.

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "platform/Input.h"

namespace nextstop {

class World;

class RandomPlayer {
public:
    explicit RandomPlayer(unsigned seed) : random_(seed) {}

    struct Step {
        std::string what;      // for the report: "tap PauseButton", "frames 40"
        bool restart = false;  // the player quits and starts the game again
        int64_t frames = 0;    // frames the step ran
    };
    // Chooses one thing to do, does it and runs the frames that follow.
    Step act(World& world);
    // Forgets the keys held: a restarted game starts with none.
    void restarted() { held_.clear(); }

private:
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
    std::string tap(World& world, Step& step);
    std::string holdKey(World& world);
    std::string loadScene(World& world);
    void frames(World& world, int n, Step& step);

    std::mt19937 random_;
    std::map<Key, int> held_;  // keys down and the frames before each goes up
};

}  // namespace nextstop
