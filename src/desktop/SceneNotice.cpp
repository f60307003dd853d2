/*
 * Shows a timed notice when the world's refusal counters move. advance() compares them with the
 * last values seen and hands new text to show(), which restarts the countdown; draw() paints the
 * box until that runs out.
 */
#include "desktop/SceneNotice.h"

#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "desktop/CanvasTransform.h"
#include "desktop/FontAtlas.h"
#include "frontend/TextTable.h"
#include "platform/World.h"

namespace nextstop {

void SceneNotice::advance(const World& world, FontAtlas& fonts, float dt) {
    // Counted down before the checks, so a notice shown in this call keeps its full time.
    left_ -= dt;
    // Only a difference matters: several refusals between two calls give one notice.
    if (world.comingSoonCount() != comingSoonSeen_) {
        comingSoonSeen_ = world.comingSoonCount();
        show(TextTable::format("world.scene_coming_soon", {world.comingSoonScene()}), false, fonts);
    }
    // Checked second: of two in one frame, the failure is the one to read.
    if (world.loadFailureCount() != failuresSeen_) {
        failuresSeen_ = world.loadFailureCount();
        show(world.lastLoadFailure().reason, true, fonts);
    }
}

void SceneNotice::show(std::string text, bool failure, FontAtlas& fonts) {
    text_ = std::move(text);
    failure_ = failure;
    fonts.collect(text_);
    left_ = failure ? kFailureSeconds : kComingSoonSeconds;
}

void SceneNotice::draw(const FontAtlas& fonts, const CanvasTransform& canvas) const {
    if (!showing()) return;
    const float size = kPixels * canvas.scale;
    const float wrap = kWrapWidth * canvas.scale;
    ImFont* font = fonts.fontFor(size);
    // Measured with the same size and wrap width as AddText below, so the box fits the wrapped
    // lines.
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text_.c_str());
    const Vector2 centre = canvas.toWindow({canvas.size.x * 0.5f, 70});
    const float pad = 12 * canvas.scale;
    // The first line stays where a one-line notice is; more lines grow downwards.
    const ImVec2 lo(std::round(centre.x - extent.x * 0.5f), std::round(centre.y - size * 0.5f));
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    // The padding doubles as the corner radius, so both scale with the canvas.
    dl.AddRectFilled(ImVec2(lo.x - pad, lo.y - pad), ImVec2(lo.x + extent.x + pad, lo.y + extent.y + pad),
                     failure_ ? IM_COL32(110, 0, 0, 200) : IM_COL32(0, 0, 0, 170), pad);
    dl.AddText(font, size, lo, IM_COL32(255, 255, 255, 255), text_.c_str(), nullptr, wrap);
}

}  // namespace nextstop
