#pragma once
// `nextstop --map LEVEL FILE`: the plan of a level made from a layout (LevelMap), with its
// text, written as a PNG file.

#include <filesystem>
#include <string>

namespace nextstop {

class SceneLibrary;

// False with one line saying why: `level` is not listed, is a hand-made scene or has no file
// yet, its layout is broken, or `file` cannot be written. `warning` is set when the map's
// text falls back to the built-in font.
bool writeLevelMap(const SceneLibrary& scenes, const std::string& level, const std::filesystem::path& file,
                   std::string& error, std::string& warning);

}  // namespace nextstop
