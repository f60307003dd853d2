#pragma once
// The passenger fixture (tests/fixtures/passengers): Level1 holds a bus with a door, a
// boarding volume, a counter and seats; two stops with their spawn points and four figure
// templates; a HUD; a fail volume; three arrow volumes; a walker; the drop-off with its
// counter, and the finish line. The other scenes are empty.

#include "support/SceneFolderFixture.h"

namespace nextstop::testing {

class PassengerFixture : public SceneFolderFixture {
protected:
    PassengerFixture() : SceneFolderFixture("passengers") {}
};

}  // namespace nextstop::testing
