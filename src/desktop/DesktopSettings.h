#pragma once
// Where a player's own settings live: `$XDG_CONFIG_HOME/nextstop/settings.json` (else
// `~/.config/nextstop/settings.json`). It may hold the window options ("windowWidth",
// "windowHeight", "fullscreen", "vsync"), the volumes ("musicVolume", "soundVolume", 0..1),
// "fontFile" and any outside address of the shipped settings, which it overrides.

#include <filesystem>

namespace nextstop {

// XDG_CONFIG_HOME counts only when absolute; HOME (else the password entry's home) gives the
// fallback. Empty when there is no home either, so nothing is read from a guessed place.
std::filesystem::path configDir();
std::filesystem::path configSettingsFile();

}  // namespace nextstop
