#pragma once
// The front end seen through its controller: the scene loaded, helpers to press buttons,
// hold the back key and read the saved keys.

#include <string>

#include "FrontEndFixture.h"
#include "frontend/MainMenu.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"

namespace nextstop::testing {

class MainMenuFixture : public FrontEndFixture {
protected:
    // The main menu as the player first sees it: the opening loading screen is over and
    // what it asked of the services is cleared.
    void enterFrontEnd() {
        load();
        runSeconds(MainMenu::kOpeningSeconds + 0.1);
        ads();
        events();
    }
    MainMenu& menu() { return *object("FrontEnd").GetComponent<MainMenu>(); }
    void press(const std::string& button) {
        ASSERT_TRUE(object(button).GetComponent<Button>()->press()) << button << " did not take the press";
    }
    void holdBack(bool down) { world->input().setKey(Key::Escape, down); }
    int saved(const std::string& key) { return PlayerPrefs::GetInt(key); }
};

}  // namespace nextstop::testing
