/*
 * Draws a level's layout as a lettered plan and saves it as a PNG, after checks that give each
 * kind of unsuitable level its own message.
 */
#include "desktop/LevelMapFile.h"

#include <algorithm>

#include "content/LevelLayout.h"
#include "content/LevelMap.h"
#include "content/SceneLibrary.h"
#include "desktop/AtlasLettering.h"
#include "desktop/GlWindow.h"

namespace nextstop {

bool writeLevelMap(const SceneLibrary& scenes, const std::string& level, const std::filesystem::path& file,
                   std::string& error, std::string& warning) {
    const auto& names = scenes.sceneNames();
    if (std::find(names.begin(), names.end(), level) == names.end()) {
        error = "no level named \"" + level + "\" in " + (scenes.directory() / "scenes.json").string();
        return false;
    }
    // With an error code, the file tests below do not throw; a path that cannot be examined counts
    // as no regular file.
    std::error_code ec;
    const std::filesystem::path layoutFile = scenes.directory() / (level + ".layout.json");
    // Comes before the layout test, so a level with both files is refused as a scene of its own.
    if (std::filesystem::is_regular_file(scenes.directory() / (level + ".json"), ec)) {
        error = "\"" + level + "\" is a scene of its own (" + level + ".json), not a level made from a layout; it has no map";
        return false;
    }
    if (!std::filesystem::is_regular_file(layoutFile, ec)) {
        error = "\"" + level + "\" has no layout yet: there is no " + layoutFile.string();
        return false;
    }
    LevelLayout layout;
    if (!readLevelLayoutFile(layoutFile, layout, error)) return false;
    const LevelMap map(layout, level);
    const AtlasLettering letters(warning);
    MapImage image = map.draw(&letters);
    // The pixels are moved, not copied; image.rgba must not be used after this.
    return writePng(file, Picture{image.width, image.height, std::move(image.rgba)}, error);
}

}  // namespace nextstop
