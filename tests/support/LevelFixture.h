#pragma once
// The level fixture (tests/fixtures/level): Level1 with a HUD, three buses, a countdown, two
// fail volumes sharing one fill bar, a checkpoint, a rewind volume, a horn zone and the music
// player; Level2 holds a second music player; the other level scenes are empty.

#include "support/SceneFolderFixture.h"

namespace nextstop::testing {

class LevelFixture : public SceneFolderFixture {
protected:
    LevelFixture() : SceneFolderFixture("level") {}
};

}  // namespace nextstop::testing
