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
    MainMenu& menu() { return *object("FrontEnd").GetComponent<MainMenu>(); }
    void holdBack(bool down) { world->input().setKey(Key::Escape, down); }
    int saved(const std::string& key) { return PlayerPrefs::GetInt(key); }
};

}  // namespace nextstop::testing
