#pragma once
// The front-end fixture (tests/fixtures/frontend): TruckSelection holds every menu panel,
// the showroom and the music player; Level1 holds a LanguageFCUK with its eleven texts; the
// other level scenes, FreeMode and Street are empty.

#include "frontend/MainMenu.h"
#include "platform/Button.h"
#include "support/SceneFolderFixture.h"

namespace nextstop::testing {

class FrontEndFixture : public SceneFolderFixture {
protected:
    FrontEndFixture() : SceneFolderFixture("frontend") {}

    void load(const std::string& scene = "TruckSelection", int frames = 1) { SceneFolderFixture::load(scene, frames); }

    // The front end as the player first sees it: the opening loading screen is over and
    // what it asked of the services is cleared.
    void enterFrontEnd() {
        load();
        runSeconds(MainMenu::kOpeningSeconds + 0.1);
        ads();
        events();
    }
    // Presses a button as the player would; it must take the press.
    void press(const std::string& button) {
        ASSERT_TRUE(object(button).GetComponent<Button>()->press()) << button << " did not take the press";
    }
};

}  // namespace nextstop::testing
