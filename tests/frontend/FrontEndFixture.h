#pragma once
// The front-end fixture (tests/fixtures/frontend): TruckSelection holds every menu panel,
// the showroom and the music player; Level1 holds a LanguageFCUK with its eleven texts; the
// other level scenes, FreeMode and Street are empty.

#include "support/SceneFolderFixture.h"

namespace nextstop::testing {

class FrontEndFixture : public SceneFolderFixture {
protected:
    FrontEndFixture() : SceneFolderFixture("frontend") {}

    void load(const std::string& scene = "TruckSelection", int frames = 1) { SceneFolderFixture::load(scene, frames); }
};

}  // namespace nextstop::testing
