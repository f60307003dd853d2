#pragma once
// A game folder's scenes: DIR/scenes.json {"scenes": ["Name", ...]} lists them in build order
// (the index SceneManager::LoadScene(int) uses), DIR/NAME.json holds each one (or, without
// that file, DIR/NAME.layout.json describes it for LevelBuilder to expand),
// DIR/prefabs/NAME.json the prefabs they place, and DIR/catalog.json, when present, the
// sound clips and materials they name.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/PrefabLibrary.h"

namespace nextstop {

class World;
class GameObject;

class SceneLibrary {
public:
    // Reads the scene list (every listed scene must have its file) and loads the catalogue
    // into AssetCatalog. On an error returns false with the reason and keeps what it had.
    bool open(const std::filesystem::path& dir, std::string& error);

    const std::vector<std::string>& sceneNames() const { return scenes_; }
    const std::filesystem::path& directory() const { return dir_; }

    // Builds DIR/<name>.json, or the level DIR/<name>.layout.json expands to, into staged
    // objects in file order: the world's SceneBuilder.
    bool build(World& world, const std::string& name, std::vector<std::unique_ptr<GameObject>>& out,
               std::string& error) const;

    // Gives the world this folder's scene list and builder. The builder keeps its own copy
    // of the library, so the world may outlive this object.
    void install(World& world) const;

private:
    std::filesystem::path dir_;
    std::vector<std::string> scenes_;
    PrefabLibrary prefabs_;
};

}  // namespace nextstop
