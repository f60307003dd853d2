// Scene file text, as a designer or a damaged download might hand it over, read with the
// shipped prefabs and run. A refusal with a message is the game's answer; anything else is
// a crash.

#include <string>

#include "OneSceneWorld.h"
#include "ShippedGame.h"
#include "platform/JsonFile.h"

using namespace nextstop;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PrefabLibrary& prefabs = fuzz::shippedPrefabs();
    fuzz::freshRun();
    nlohmann::json doc;
    std::string error;
    if (parseJson(fuzz::textOf(data, size), doc, error) != JsonFault::None) {
        if (error.empty()) fuzz::broken("a JSON text was refused without saying why");
        return 0;
    }
    fuzz::playScene("Fuzz.json", doc, prefabs, error);
    return 0;
}
