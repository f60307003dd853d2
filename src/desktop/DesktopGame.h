#pragma once
// A player's session in a window: events to input, one world frame (none while a full-screen
// advert covers the game), sound, the 3D scene, the interface, the ads, a notice when a scene
// asked for is coming soon or cannot be loaded, and the console, then the swap; again until the window closes or
// the game quits. With `screenshotFile` it draws
// `screenshotFrames` frames at a fixed 1/60 s, saves the last one as a PNG and ends, which is
// how tests look at the game. Otherwise frames are held to `maxFps`.

#include <filesystem>
#include <optional>
#include <string>

#include "desktop/GlWindow.h"

namespace nextstop {

class World;

struct DesktopOptions {
    WindowOptions window;
    bool showFps = false;
    std::filesystem::path screenshotFile;  // empty: play until closed
    int screenshotFrames = 60;
    // Without a screenshot, frames drawn before the window closes by itself; 0: until closed.
    int frames = 0;
    // The most frames a second a window run draws: nullopt for the display's refresh rate
    // (60 where it is unknown), 0 for no cap. Pictures are never held back.
    std::optional<double> maxFps;
    // Console lines run before the first frame (tests set up a scene this way); the game
    // does not start when one fails.
    std::string startScript;
};

class DesktopGame {
public:
    DesktopGame(World& world, DesktopOptions options);
    // 0 on a normal end, 1 when the window or its parts could not be made (message on stderr).
    int run();

private:
    World& world_;
    DesktopOptions options_;
};

}  // namespace nextstop
