/*
 * Chooses the asset and sound folders by looking for settings.json in the installed data folder,
 * and otherwise uses the paths compiled in.
 */
#include "desktop/GameFolders.h"

#include <system_error>

namespace nextstop {

GameFolders GameFolders::beside(const std::filesystem::path& executable) {
    const std::filesystem::path installed =
        (executable.parent_path() / NEXTSTOP_INSTALLED_DATA).lexically_normal();
    // With an error code, a folder that cannot be examined counts as not installed instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(installed / "settings.json", ec)) return {installed, installed / "sounds"};
    return {NEXTSTOP_ASSETS_DIR, NEXTSTOP_SOUNDS_DIR};
}

const GameFolders& GameFolders::ofThisGame() {
    static const GameFolders folders = [] {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        // Without /proc the game can only be the build's.
        return ec ? GameFolders{NEXTSTOP_ASSETS_DIR, NEXTSTOP_SOUNDS_DIR} : beside(self);
    }();
    return folders;
}

}  // namespace nextstop
