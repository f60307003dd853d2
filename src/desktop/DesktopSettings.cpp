#include "desktop/DesktopSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/PlayerSettings.h"
#include "platform/Settings.h"

namespace nextstop {

namespace {
std::filesystem::path home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    // A session started without HOME (some service managers) still has a password entry.
    if (const passwd* p = getpwuid(getuid()); p && p->pw_dir && *p->pw_dir) return p->pw_dir;
    return {};
}

int windowSide(const char* key, int otherwise, int least, std::vector<std::string>& problems) {
    const double pixels = Settings::number(key, otherwise);
    // Checked before the conversion, which is undefined for a number no int holds.
    if (pixels >= least && pixels <= kMaxWindowSide && std::floor(pixels) == pixels) return static_cast<int>(pixels);
    std::ostringstream problem;
    problem << "settings: \"" << key << "\": expected a whole number of pixels from " << least << " to "
            << kMaxWindowSide << ", got " << pixels << "; using " << otherwise;
    problems.push_back(problem.str());
    return otherwise;
}
}  // namespace

std::filesystem::path configDir() {
    // The base directory rules ignore a relative value, so a stray one cannot scatter
    // settings into whatever directory the game was started from.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "nextstop";
    }
    std::filesystem::path h = home();
    if (h.empty()) return {};
    return h / ".config" / "nextstop";
}

std::filesystem::path configSettingsFile() {
    std::filesystem::path dir = configDir();
    if (dir.empty()) return {};
    return dir / "settings.json";
}

std::vector<std::string> loadPlayerSettings(const std::filesystem::path& file) { return PlayerSettings::load(file); }

WindowSize windowSizeSetting(std::vector<std::string>& problems) {
    WindowSize size;
    size.width = windowSide("windowWidth", size.width, kMinWindowWidth, problems);
    size.height = windowSide("windowHeight", size.height, kMinWindowHeight, problems);
    return size;
}

std::optional<double> maxFpsSetting(std::vector<std::string>& problems) {
    const double fps = Settings::number("maxFps", std::nan(""));
    if (std::isnan(fps)) return std::nullopt;
    if (fps >= 0 && fps <= kMaxFpsSetting) return fps;
    std::ostringstream problem;
    problem << "settings: \"maxFps\": expected frames a second from 0 (no cap) to " << kMaxFpsSetting << ", got "
            << fps << "; following the display";
    problems.push_back(problem.str());
    return std::nullopt;
}

}  // namespace nextstop
