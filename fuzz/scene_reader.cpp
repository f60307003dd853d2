// Scene file text, as a designer or a damaged download might hand it over, read with the
// shipped prefabs and run. A refusal with a message is the game's answer; anything else is
// a crash.

#include <string>

#include "OneSceneWorld.h"
#include "ShippedGame.h"

using namespace nextstop;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PrefabLibrary& prefabs = fuzz::shippedPrefabs();
    fuzz::freshRun();
    nlohmann::json doc;
    if (!fuzz::readJson(data, size, doc)) return 0;
    std::string error;
    fuzz::playScene("Fuzz.json", doc, prefabs, error);
    return 0;
}
