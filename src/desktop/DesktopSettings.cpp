#include "desktop/DesktopSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace nextstop {

namespace {
std::filesystem::path home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    // A session started without HOME (some service managers) still has a password entry.
    if (const passwd* p = getpwuid(getuid()); p && p->pw_dir && *p->pw_dir) return p->pw_dir;
    return {};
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

}  // namespace nextstop
