#pragma once
// A world whose only scene is one document, loaded the way the game loads a scene file and
// run for a few frames. The reader's own promise is checked on the way: a refusal says why
// and hands back no objects.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "content/SceneFile.h"
#include "platform/World.h"

namespace nextstop::fuzz {

// True when the scene was read and ran; false with the reader's reason in `error`.
inline bool playScene(const std::string& label, const nlohmann::json& doc, const PrefabSource& prefabs,
                      std::string& error, int frames = 3) {
    World world;
    world.setSceneList({"Fuzz"});
    world.setSceneBuilder([&](World& w, const std::string&, std::vector<std::unique_ptr<GameObject>>& out,
                              std::string& why) {
        if (readSceneJson(w, label, doc, prefabs, out, why)) return true;
        if (why.empty()) broken("the scene reader refused a document without saying why");
        if (!out.empty()) broken("the scene reader refused a document but handed back objects");
        return false;
    });
    if (!world.loadNow("Fuzz", &error)) return false;
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    return true;
}

}  // namespace nextstop::fuzz
