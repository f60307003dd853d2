#pragma once
// Where a player's own settings live: `$XDG_CONFIG_HOME/nextstop/settings.json` (else
// `~/.config/nextstop/settings.json`). It may hold the window options ("windowWidth",
// "windowHeight", "fullscreen", "vsync", "maxFps"), the volumes ("musicVolume", "soundVolume", 0..1),
// "fontFile" and any outside address of the shipped settings, which it overrides.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nextstop {

// XDG_CONFIG_HOME counts only when absolute; HOME (else the password entry's home) gives the
// fallback. Empty when there is no home either, so nothing is read from a guessed place.
std::filesystem::path configDir();
std::filesystem::path configSettingsFile();

// Merges the player's settings file over the settings so far. A broken one changes nothing
// and stays as the player left it, so the game starts on the defaults; a bad value or an
// unknown key is ignored and the rest kept (see PlayerSettings). What was wrong comes back to
// be shown, one line each.
std::vector<std::string> loadPlayerSettings(const std::filesystem::path& file);

// The window sizes the game opens at, given by --size or the settings.
inline constexpr int kMinWindowWidth = 320;
inline constexpr int kMinWindowHeight = 200;
inline constexpr int kMaxWindowSide = 16384;

struct WindowSize {
    int width = 1280;
    int height = 720;
};

// "windowWidth" and "windowHeight" from the settings. A number that is not a whole count of
// pixels within the sizes above keeps the default, and the reason joins `problems`.
WindowSize windowSizeSetting(std::vector<std::string>& problems);

}  // namespace nextstop

namespace nextstop {

// "maxFps", the most frames a second the window draws: 0 for no cap, up to kMaxFpsSetting.
// Absent it is nullopt, the display's own rate; anything else keeps that and the reason
// joins `problems`.
inline constexpr double kMaxFpsSetting = 1000;
std::optional<double> maxFpsSetting(std::vector<std::string>& problems);

}  // namespace nextstop
