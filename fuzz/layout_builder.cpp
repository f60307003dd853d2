// Level layout text read, expanded by the level builder with the shipped prefabs, and run. A
// layout may be refused with a message; one that is accepted must build a scene the scene
// reader takes, or the level could never be entered.

#include <string>

#include "OneSceneWorld.h"
#include "ShippedGame.h"
#include "content/LevelBuilder.h"
#include "content/LevelLayout.h"

using namespace nextstop;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PrefabLibrary& prefabs = fuzz::shippedPrefabs();
    fuzz::freshRun();
    nlohmann::json doc;
    if (!fuzz::readJson(data, size, doc)) return 0;
    std::string error;
    LevelLayout layout;
    if (!parseLevelLayout("Fuzz.layout.json", doc, layout, error)) {
        if (error.empty()) fuzz::broken("a layout was refused without saying why");
        return 0;
    }
    if (!fuzz::playScene("Fuzz.layout.json", buildLevelScene(layout), prefabs, error))
        fuzz::broken("an accepted layout built a scene that cannot be loaded: " + error);
    return 0;
}
