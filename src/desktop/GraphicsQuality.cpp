/*
 * Converts quality names to enum values and back, and derives a quality from the renderer's name
 * and the cores it may use. The saved setting goes through the same name parser; when it is absent
 * or names no quality the result is nullopt, which leaves the caller to choose. Only a software
 * renderer is graded by cores.
 */
#include "desktop/GraphicsQuality.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Settings.h"

namespace nextstop {

namespace {
// Cores of a software renderer for each quality. Fifteen drew the heaviest level at about
// twice the budget of 90 frames a second, two hold the 30 of Low only; the steps between are
// a guess by halves, not a measurement.
constexpr int kCoresForHigh = 8;
constexpr int kCoresForMedium = 4;
}  // namespace

std::optional<GraphicsQuality> parseGraphicsQuality(std::string_view name) {
    if (name == "low") return GraphicsQuality::Low;
    if (name == "medium") return GraphicsQuality::Medium;
    if (name == "high") return GraphicsQuality::High;
    return std::nullopt;
}

const char* nameOf(GraphicsQuality quality) {
    switch (quality) {
    case GraphicsQuality::Low: return "low";
    case GraphicsQuality::Medium: return "medium";
    case GraphicsQuality::High: break;
    }
    return "high";
}

std::optional<GraphicsQuality> graphicsQualitySetting(std::vector<std::string>& problems) {
    if (!Settings::has("graphicsQuality")) return std::nullopt;
    const std::string name = Settings::text("graphicsQuality");
    if (auto quality = parseGraphicsQuality(name)) return quality;
    problems.push_back("settings: \"graphicsQuality\": expected low, medium or high, got \"" + name +
                       "\"; choosing one for this machine");
    return std::nullopt;
}

bool softwareRenderer(std::string_view glRenderer) {
    // Matches anywhere in the string and is case-sensitive, because drivers put versions and other
    // details around the name.
    for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "Software Renderer", "SWR", "swrast",
                                  "Basic Render"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

int renderingCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the affinity mask, not the machine: a process pinned to 2 of 16 CPUs gets 2. A failed
    // call counts as one core.
    int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    if (const char* threads = std::getenv("LP_NUM_THREADS"); threads && *threads) {
        char* end = nullptr;
        const long n = std::strtol(threads, &end, 10);
        // The variable can only lower the count. With 8 CPUs, "4" gives 4, "0" gives 1 and "16"
        // stays 8; "4x" or a negative number is ignored.
        if (*end == '\0' && n >= 0) cores = std::min<long>(cores, std::max<long>(n, 1));
    }
    return std::max(cores, 1);
}

GraphicsQuality chooseGraphicsQuality(int cores, std::string_view glRenderer) {
    if (!softwareRenderer(glRenderer)) return GraphicsQuality::High;
    // Tested from the top down: 8 cores or more take High, 4 to 7 Medium, fewer Low.
    if (cores >= kCoresForHigh) return GraphicsQuality::High;
    if (cores >= kCoresForMedium) return GraphicsQuality::Medium;
    return GraphicsQuality::Low;
}

int multisamplesFor(GraphicsQuality quality) { return quality == GraphicsQuality::High ? 4 : 0; }

}  // namespace nextstop
