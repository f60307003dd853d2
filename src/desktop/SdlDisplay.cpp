/*
 * Both lists are asked of SDL afresh on each call and nothing is kept between calls, so a
 * controller plugged in since shows up the next time.
 */
#include "desktop/SdlDisplay.h"

#include <SDL.h>

#include <algorithm>

#include "desktop/DesktopSettings.h"

namespace nextstop {

std::vector<WindowMode> SdlDisplay::windowSizes() const {
    std::vector<WindowMode> sizes;
    const int display = 0;
    // A failure gives a negative count, which skips the loop and leaves the list empty.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        const WindowMode size{mode.w, mode.h};
        // The same size comes once for each refresh rate; one too small to play in not at all.
        if (size.width < kMinWindowWidth || size.height < kMinWindowHeight) continue;
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
    // Width decides first, height breaks ties: 1920x1200, 1920x1080, then 1680x1050.
    std::sort(sizes.begin(), sizes.end(), [](const WindowMode& a, const WindowMode& b) {
        return a.width != b.width ? a.width > b.width : a.height > b.height;
    });
    return sizes;
}

std::vector<std::string> SdlDisplay::controllers() const {
    std::vector<std::string> names;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joystick indices also cover devices SDL has no controller mapping for; those are left
        // out.
        if (!SDL_IsGameController(i)) continue;
        const char* name = SDL_GameControllerNameForIndex(i);
        names.push_back(name && *name ? name : "?");
    }
    return names;
}

}  // namespace nextstop
