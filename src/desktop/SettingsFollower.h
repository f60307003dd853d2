#pragma once
// The window following the options as the player changes them: each frame it looks whether the
// settings changed and applies the window options that did (fullscreen, size, vsync, the frame
// cap, the frame-rate readout) and the graphics quality. What the command line asked for holds until the player
// changes that option.

#include <optional>

#include "desktop/FramePacer.h"
#include "desktop/GlWindow.h"
#include "desktop/GraphicsQuality.h"

namespace nextstop {

struct FollowedOptions {
    bool fullscreen = false;
    int width = 0, height = 0;
    bool vsync = true;
    std::optional<double> maxFps;  // nullopt: the display's rate
    bool showFps = false;
    std::optional<GraphicsQuality> quality;  // nullopt: none chosen yet
    bool operator==(const FollowedOptions&) const = default;
};

// The window options as the settings give them; values the settings lack or get wrong keep
// those of `otherwise`.
FollowedOptions followedOptions(const FollowedOptions& otherwise);

class SettingsFollower {
public:
    // `started` is what the window opened with.
    explicit SettingsFollower(FollowedOptions started);
    // What changed in the settings since the last call, applied to the window and the pacer;
    // `refreshRate` stands for the display's rate.
    void frame(GlWindow& window, FramePacer& pacer, double refreshRate, bool& showFps, GraphicsQuality& quality);

private:
    unsigned revision_;
    FollowedOptions read_;  // the settings as last read
};

}  // namespace nextstop
