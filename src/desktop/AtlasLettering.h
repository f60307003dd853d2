#pragma once
// Text on pictures drawn without a window (a level's map), in the interface's own font: the
// glyph atlas is built in an ImGui context of its own and its glyphs are copied onto the
// picture, scaled to the size asked for. With no usable font installed it falls back to
// ImGui's built-in one, so the picture still carries its numbers and labels.

#include <string>
#include <string_view>

#include "content/MapCanvas.h"
#include "desktop/FontAtlas.h"

struct ImGuiContext;
struct ImFont;

namespace nextstop {

class AtlasLettering : public MapLettering {
public:
    // `problem` is set when the game's font could not be used and the fallback is drawn.
    explicit AtlasLettering(std::string& problem);
    ~AtlasLettering() override;
    AtlasLettering(const AtlasLettering&) = delete;
    AtlasLettering& operator=(const AtlasLettering&) = delete;

    double width(std::string_view text, double pixels) const override;
    void draw(MapCanvas& canvas, double x, double top, std::string_view text, double pixels,
              Rgba colour) const override;

private:
    ImFont* fontFor(double pixels) const;
    // The atlas's coverage at (u, v), between its texels.
    double coverage(double u, double v) const;

    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
    FontAtlas atlas_;
    ImFont* fallback_ = nullptr;
    const unsigned char* texels_ = nullptr;
    int texWidth_ = 0, texHeight_ = 0;
};

}  // namespace nextstop
