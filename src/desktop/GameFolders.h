#pragma once
// Where the game's shipped files are. An installed game keeps them beside its executable:
// <prefix>/bin/nextstop reads <prefix>/share/nextstop (settings.json, scenes/, sprites/,
// sounds/), so it runs from any folder and any prefix. A build runs its files where they are
// made: assets/ of the source tree and sounds/ of the build tree. The installed folder wins
// whenever it holds settings.json, so an installed copy never reads the tree it was built in.

#include <filesystem>

namespace nextstop {

struct GameFolders {
    std::filesystem::path assets;  // settings.json, scenes/, sprites/
    std::filesystem::path sounds;  // the *.wav files clipsynth made

    // The folders of the game whose executable is `executable`.
    static GameFolders beside(const std::filesystem::path& executable);
    // Those of this process, found once from /proc/self/exe.
    static const GameFolders& ofThisGame();
};

}  // namespace nextstop
