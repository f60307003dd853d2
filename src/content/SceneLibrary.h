#pragma once
// A game folder's scenes: DIR/scenes.json {"scenes": ["Name", ...]} lists them in build order
// (the index SceneManager::LoadScene(int) uses), DIR/NAME.json holds each one (or, without
// that file, DIR/NAME.layout.json describes it for LevelBuilder to expand),
// DIR/prefabs/NAME.json the prefabs they place, DIR/catalog.json, when present, the sound
// clips and materials they name, and DIR/strings/*.json our own texts in both languages. A
// listed scene with neither file is not available yet: the game names it ("coming soon") but
// cannot enter it.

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
    // Reads the scene list, notes which listed scenes have a file, and loads the catalogue
    // into AssetCatalog. On an error returns false with the reason and keeps what it had.
    bool open(const std::filesystem::path& dir, std::string& error);

    const std::vector<std::string>& sceneNames() const { return scenes_; }
    // Listed and with a file when the folder was opened.
    bool available(const std::string& name) const;
    const std::filesystem::path& directory() const { return dir_; }

    // Builds DIR/<name>.json, or the level DIR/<name>.layout.json expands to, into staged
    // objects in file order: the world's SceneBuilder.
    bool build(World& world, const std::string& name, std::vector<std::unique_ptr<GameObject>>& out,
               std::string& error) const;

    // Gives the world this folder's scene list, which of them are available, and the
    // builder. The builder keeps its own copy of the library, so the world may outlive this
    // object.
    void install(World& world) const;

private:
    std::filesystem::path dir_;
    std::vector<std::string> scenes_;
    std::vector<std::string> availableScenes_;
    PrefabLibrary prefabs_;
};

}  // namespace nextstop
