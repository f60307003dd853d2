#include "desktop/GraphicsQuality.h"

namespace nextstop {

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

}  // namespace nextstop
