/*
 * Parses a scene file and passes it on to the in-memory reader, which gives each document a
 * SceneReader of its own.
 */
#include "content/SceneFile.h"

#include "content/SceneReader.h"
#include "platform/JsonFile.h"

namespace nextstop {

bool readSceneFile(World& world, const std::filesystem::path& file, const PrefabSource& prefabs,
                   std::vector<std::unique_ptr<GameObject>>& out, std::string& error) {
    const std::string label = file.filename().string();
    nlohmann::json doc;
    std::string why;
    if (!readJsonFile(file, doc, why)) {
        error = label + ": " + why;
        return false;
    }
    return readSceneJson(world, label, doc, prefabs, out, error);
}

bool readSceneJson(World& world, const std::string& label, const nlohmann::json& doc,
                   const PrefabSource& prefabs, std::vector<std::unique_ptr<GameObject>>& out,
                   std::string& error) {
    // The reader holds pointers into doc while it works, so doc must stay alive and unchanged
    // until read returns.
    SceneReader reader(world, prefabs);
    return reader.read(label, doc, out, error);
}

}  // namespace nextstop
