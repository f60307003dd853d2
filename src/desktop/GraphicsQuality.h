#pragma once
// How much the 3D picture spends on looks: the player's choice in Options, first chosen by a
// short measurement of the machine. The scene renderer and the window read it.

#include <optional>
#include <string_view>

namespace nextstop {

enum class GraphicsQuality { Low, Medium, High };

// "low", "medium" or "high"; nothing for any other text.
std::optional<GraphicsQuality> parseGraphicsQuality(std::string_view name);
const char* nameOf(GraphicsQuality quality);

}  // namespace nextstop
