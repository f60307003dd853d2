#pragma once
// Small scenes made in code for the console's tests, and a fixture that runs console text
// against them in-process.
//
//   Fixture: Probe (ProbeBehaviour "first", target Cube, targets [Cube, Hidden])
//            Probe2 (ProbeBehaviour "second")
//            Cube (tag Crate, at [1, 2, 3])   Spare (tag Crate)
//            Panel (inactive) / Hidden (tag Crate)
//            Canvas / PauseButton (Button -> Probe.Pause), Canvas / LockedButton (not
//            interactable, -> Probe.Bump), Canvas / Title (Text "Next Stop"),
//            Canvas / Bar (Image, fill 0.5), Panel / HiddenButton (-> Probe.Bump)
//   Second:  Probe (ProbeBehaviour "in second")
//   Broken:  cannot be built

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/Console.h"
#include "console/ProbeBehaviour.h"
#include "platform/StaticRegistry.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Reflection.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace nextstop::consoletest {

inline void registerTypes() {
    TypeRegistry::add<ProbeBehaviour>("ProbeBehaviour");
    TypeRegistry::add<Button>("Button");
    TypeRegistry::add<Text>("Text");
    TypeRegistry::add<Image>("Image");
}

class SceneMaker {
public:
    SceneMaker(World& world, std::vector<std::unique_ptr<GameObject>>& out) : world_(world), out_(out) {}
    GameObject* object(const std::string& name, GameObject* parent = nullptr) {
        auto o = world_.makeStaged(name);
        GameObject* raw = o.get();
        if (parent) raw->SetParent(parent, false);
        out_.push_back(std::move(o));
        return raw;
    }
    ProbeBehaviour* probe(const std::string& name, const std::string& label) {
        auto* p = object(name)->AddComponent<ProbeBehaviour>();
        p->label = label;
        return p;
    }
    Button* button(const std::string& name, GameObject* parent, GameObject* target, const char* method) {
        auto* b = object(name, parent)->AddComponent<Button>();
        b->onClick.push_back({target, "ProbeBehaviour", method, std::nullopt});
        return b;
    }

private:
    World& world_;
    std::vector<std::unique_ptr<GameObject>>& out_;
};

inline void buildFixture(SceneMaker& make) {
    ProbeBehaviour* probe = make.probe("Probe", "first");
    make.probe("Probe2", "second");
    GameObject* cube = make.object("Cube");
    cube->tag = "Crate";
    cube->setLocalPosition({1, 2, 3});
    make.object("Spare")->tag = "Crate";
    GameObject* panel = make.object("Panel");
    panel->SetActive(false);
    GameObject* hidden = make.object("Hidden", panel);
    hidden->tag = "Crate";
    probe->target = cube;
    probe->targets = {cube, hidden};
    GameObject* canvas = make.object("Canvas");
    make.button("PauseButton", canvas, &probe->gameObject(), "Pause");
    make.button("LockedButton", canvas, &probe->gameObject(), "Bump")->interactable = false;
    make.button("HiddenButton", panel, &probe->gameObject(), "Bump");
    make.object("Title", canvas)->AddComponent<Text>()->text = "Next Stop";
    make.object("Bar", canvas)->AddComponent<Image>()->fillAmount = 0.5f;
}

inline bool buildScene(World& world, const std::string& scene, std::vector<std::unique_ptr<GameObject>>& out,
                       std::string& error) {
    SceneMaker make(world, out);
    if (scene == "Fixture") buildFixture(make);
    else if (scene == "Second") make.probe("Probe", "in second");
    else {
        error = scene + " cannot be built";
        return false;
    }
    return true;
}

// A world on the Fixture scene and a console over it; run() feeds it a script.
class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerTypes();
        StaticRegistry::restoreAll();
        PlayerPrefs::Use(nullptr);
        world.setSceneList({"Fixture", "Second", "Broken", "Later"});
        world.setSceneBuilder(buildScene);
        world.setSceneAvailability([](const std::string& name) { return name != "Later"; });
        ASSERT_TRUE(world.loadNow("Fixture"));
        Log::Reset();
    }
    void TearDown() override { StaticRegistry::restoreAll(); }

    int run(const std::string& script) {
        out.str("");
        console = std::make_unique<Console>(world, out, script);
        return console->run();
    }
    ProbeBehaviour& probe(const std::string& name = "Probe") {
        return *world.Find(name)->GetComponent<ProbeBehaviour>();
    }

    World world;
    std::ostringstream out;
    std::unique_ptr<Console> console;
};

}  // namespace nextstop::consoletest
