#pragma once
// The level HUD of the fixture's Level1, with the objects its steps act on, and a HUD built
// in code for the fixture's scenes that have none.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/GuiManager.h"
#include "level/levelFail.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "support/LevelFixture.h"

namespace nextstop::testing {

class HudFixture : public LevelFixture {
protected:
    GuiManager& hud() { return *object("HUD").GetComponent<GuiManager>(); }
    bool active(const std::string& path) { return object(path).activeSelf(); }

    GameObject& musicPlayer() {
        GameObject* p = world->FindWithTag("Music");
        if (!p) throw std::runtime_error("no music player");
        return *p;
    }
    AudioSource& music() { return *musicPlayer().GetComponent<AudioSource>(); }

    // Level1 with its starts run and the requests and events of loading forgotten.
    void loadLevel() {
        load("Level1");
        ads();
        events();
    }

    // A HUD made in the running scene, for scenes without one: one bus, a loading image, the
    // control-button image, and a fail volume registered by hand with its two panels. The
    // music player has to have come from an earlier scene.
    GuiManager& buildHud() {
        std::vector<std::unique_ptr<GameObject>> made;
        auto add = [&](const std::string& name, bool on) {
            made.push_back(world->makeStaged(name));
            made.back()->SetActive(on);
            return made.back().get();
        };
        GameObject* bus = add("BuiltBus", true);
        GameObject* loading = add("BuiltLoading", false);
        GameObject* button = add("BuiltButton", true);
        GameObject* respawn = add("BuiltRespawnPanel", true);
        GameObject* failPanel = add("BuiltFailPanel", false);
        GameObject* failZone = add("BuiltFailZone", true);
        GameObject* hudObject = add("BuiltHud", true);

        auto* fail = failZone->AddComponent<levelFail>();
        fail->respawnPannel = respawn;
        fail->levelFailPainel = failPanel;
        fail->fillImage = respawn->AddComponent<Image>();
        auto* built = hudObject->AddComponent<GuiManager>();
        built->trucks = {bus};
        built->changeBtnColors = {button->AddComponent<Image>()};
        built->loadingImg = loading;
        world->adopt(std::move(made));
        levelFail::instance = fail;
        return *built;
    }
};

}  // namespace nextstop::testing
