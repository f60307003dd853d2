/*
 * Measures and draws text by reading glyph coverage straight from an ImGui font atlas, with no
 * window or renderer. The constructor makes its own context current, builds the atlas and keeps a
 * pointer to its texels, which that context owns. Both width() and draw() pick a font with
 * fontFor() and scale its metrics by the wanted size over the font's own, so a measured run
 * matches the drawn one. The context stays current until the destructor, so lifetimes must nest
 * with other context switches.
 */
#include "desktop/AtlasLettering.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>

namespace nextstop {

AtlasLettering::AtlasLettering(std::string& problem) {
    previous_ = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().IniFilename = nullptr;
    std::string error;
    if (!atlas_.init(error)) {
        problem = error + "; the map's text uses ImGui's built-in font";
        ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
        fonts.Clear();
        fallback_ = fonts.AddFontDefault();
        fonts.Build();
    }
    unsigned char* texels = nullptr;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&texels, &texWidth_, &texHeight_);
    texels_ = texels;
}

AtlasLettering::~AtlasLettering() {
    // Destroying the current context leaves none current, so the previous one is restored
    // afterwards.
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous_);
}

ImFont* AtlasLettering::fontFor(double pixels) const {
    return fallback_ ? fallback_ : atlas_.fontFor(static_cast<float>(pixels));
}

double AtlasLettering::width(std::string_view text, double pixels) const {
    ImFont* font = fontFor(pixels);
    double run = 0;
    for (char32_t c : codePoints(text))
        if (const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(c))) run += g->AdvanceX;
    return run * pixels / font->FontSize;
}

double AtlasLettering::coverage(double u, double v) const {
    // Texel centres lie at half units, hence the 0.5: with a 512-wide atlas, u = 1/512 gives x =
    // 0.5, an equal mix of texels 0 and 1.
    const double x = u * texWidth_ - 0.5, y = v * texHeight_ - 0.5;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto texel = [&](int tx, int ty) -> double {
        if (tx < 0 || ty < 0 || tx >= texWidth_ || ty >= texHeight_) return 0;
        return texels_[static_cast<size_t>(ty) * static_cast<size_t>(texWidth_) + static_cast<size_t>(tx)] / 255.0;
    };
    return (texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx) * (1 - fy) +
           (texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx) * fy;
}

void AtlasLettering::draw(MapCanvas& canvas, double x, double top, std::string_view text, double pixels,
                          Rgba colour) const {
    ImFont* font = fontFor(pixels);
    const double k = pixels / font->FontSize;
    // Several taps a pixel: glyphs drawn smaller than the atlas's stay smooth, not speckled.
    constexpr int kTaps = 3;
    for (char32_t c : codePoints(text)) {
        const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(c));
        if (!g) continue;
        if (g->Visible) {
            const double left = x + g->X0 * k, right = x + g->X1 * k;
            const double upper = top + g->Y0 * k, lower = top + g->Y1 * k;
            for (int py = static_cast<int>(std::floor(upper)); py < static_cast<int>(std::ceil(lower)); ++py)
                for (int px = static_cast<int>(std::floor(left)); px < static_cast<int>(std::ceil(right)); ++px) {
                    double sum = 0;
                    for (int ty = 0; ty < kTaps; ++ty)
                        for (int tx = 0; tx < kTaps; ++tx) {
                            const double sx = px + (tx + 0.5) / kTaps, sy = py + (ty + 0.5) / kTaps;
                            // A tap outside the glyph adds nothing but still counts in the
                            // divisor, which softens edges: with left = 10.5, pixel 10 keeps two
                            // of three tap columns, so at most 6/9 coverage.
                            if (sx < left || sx > right || sy < upper || sy > lower) continue;
                            const double u = g->U0 + (g->U1 - g->U0) * (sx - left) / (right - left);
                            const double v = g->V0 + (g->V1 - g->V0) * (sy - upper) / (lower - upper);
                            sum += coverage(u, v);
                        }
                    canvas.blend(px, py, colour, sum / (kTaps * kTaps));
                }
        }
        // Invisible glyphs such as the space advance the pen too.
        x += g->AdvanceX * k;
    }
}

}  // namespace nextstop
