#pragma once
// How much the 3D picture spends on looks: the player's choice in Options, first chosen by a
// short measurement of the machine. The scene renderer and the window read it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nextstop {

enum class GraphicsQuality { Low, Medium, High };

// "low", "medium" or "high"; nothing for any other text.
std::optional<GraphicsQuality> parseGraphicsQuality(std::string_view name);
const char* nameOf(GraphicsQuality quality);

// "graphicsQuality" from the settings; nothing when none is saved yet. A value that names no
// quality is left out and the reason joins `problems`.
std::optional<GraphicsQuality> graphicsQualitySetting(std::vector<std::string>& problems);

// Whether GL_RENDERER names a renderer that draws on the CPU (Mesa's llvmpipe and softpipe,
// and the like), whose frame rate follows the cores it may use.
bool softwareRenderer(std::string_view glRenderer);

// The cores the picture may be drawn with: the CPUs this process may run on, no more than
// Mesa's software renderer is told to use when LP_NUM_THREADS says (0 there is one: the
// drawing thread itself).
int renderingCores();

// The first-start choice: a renderer on a graphics card takes High; one on the CPU takes what
// its cores hold at the frame-rate budget.
GraphicsQuality chooseGraphicsQuality(int cores, std::string_view glRenderer);

// Samples per pixel of the window at a quality: 0 is no multisampling. It is fixed when the
// window is made.
int multisamplesFor(GraphicsQuality quality);

}  // namespace nextstop
