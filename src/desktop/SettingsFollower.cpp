/*
 * Polls the settings' revision number each frame and rereads the options only when it has moved.
 * What is applied is the difference between two readings of the settings, not between the settings
 * and the window. So a window opened fullscreen over a stored "false" stays fullscreen until that
 * setting itself changes.
 */
#include "desktop/SettingsFollower.h"

#include <vector>

#include "desktop/DesktopSettings.h"
#include "platform/Settings.h"

namespace nextstop {

FollowedOptions followedOptions(const FollowedOptions& otherwise) {
    FollowedOptions o;
    std::vector<std::string> problems;  // reported once at the start
    o.fullscreen = Settings::flag("fullscreen", otherwise.fullscreen);
    const WindowSize size = windowSizeSetting(problems);
    o.width = Settings::has("windowWidth") ? size.width : otherwise.width;
    o.height = Settings::has("windowHeight") ? size.height : otherwise.height;
    o.vsync = Settings::flag("vsync", otherwise.vsync);
    o.maxFps = Settings::has("maxFps") ? maxFpsSetting(problems) : std::nullopt;
    o.showFps = Settings::flag("showFps", otherwise.showFps);
    o.quality = graphicsQualitySetting(problems);
    if (!o.quality) o.quality = otherwise.quality;
    return o;
}

// The revision is taken before the values, so a change landing between the two still counts as new
// at the next frame.
SettingsFollower::SettingsFollower(FollowedOptions started) : revision_(Settings::revision()) {
    read_ = followedOptions(started);
}

void SettingsFollower::frame(GlWindow& window, FramePacer& pacer, double refreshRate, bool& showFps,
                             GraphicsQuality& quality) {
    if (Settings::revision() == revision_) return;
    revision_ = Settings::revision();
    const FollowedOptions now = followedOptions(read_);
    if (now.fullscreen != read_.fullscreen) window.setFullscreen(now.fullscreen);
    if (now.width != read_.width || now.height != read_.height) window.setSize(now.width, now.height);
    if (now.vsync != read_.vsync) window.setVsync(now.vsync);
    // A cap that was removed reads as nullopt, and the new pacer then runs at `refreshRate`.
    if (now.maxFps != read_.maxFps) pacer = FramePacer(now.maxFps.value_or(refreshRate));
    if (now.showFps != read_.showFps) showFps = now.showFps;
    // The window's samples stay as it was made with: the panel says so.
    if (now.quality && now.quality != read_.quality) quality = *now.quality;
    // This reading is also the fallback for the next one.
    read_ = now;
}

}  // namespace nextstop
