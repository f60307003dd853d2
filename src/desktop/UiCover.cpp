#include "desktop/UiCover.h"

#include <cmath>

#include <imgui.h>

#include "desktop/CanvasTransform.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/UiTree.h"

namespace nextstop {

namespace {

// As UiPainter fills it: every pixel inside, and none of its smoothed edge.
bool paintedSolid(const Image& image, const Button* button) {
    if (!static_cast<const std::string&>(image.sprite).empty()) return false;
    const bool whole = image.fillMethod.empty() || image.fillMethod == "none" ||
                       ((image.fillMethod == "horizontal" || image.fillMethod == "radial") && image.fillAmount >= 1);
    if (!whole) return false;
    Color c = image.color;
    if (button) {
        const Color tint = button->currentColor();
        c.a *= tint.a;
    }
    const ImU32 packed = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
    return ((packed >> IM_COL32_A_SHIFT) & 0xFF) == 0xFF;
}

}  // namespace

bool uiCoversWindow(const World& world, const CanvasTransform& canvas, float width, float height,
                    float pixelsPerUnit) {
    // ImGui smooths a filled edge over half a unit either side of it; the pixel centres nearest
    // the window's edges are half a pixel inside.
    const float reach = 0.5f - 0.5f / std::max(pixelsPerUnit, 1.f);
    for (RectTransform* element : uiDrawOrder(world)) {
        const GameObject& o = element->gameObject();
        const auto* image = o.GetComponent<Image>();
        if (!image || !paintedSolid(*image, o.GetComponent<Button>())) continue;
        const float angle = o.localRotation().eulerAngles().z * Mathf::Deg2Rad;
        if (std::sin(angle) != 0 || std::cos(angle) != 1) continue;
        const Rect rect = element->screenRect();
        const Vector2 lo = canvas.toWindow({rect.x, rect.y});
        const Vector2 hi = canvas.toWindow({rect.x + rect.width, rect.y + rect.height});
        if (lo.x <= -reach && lo.y <= -reach && hi.x >= width + reach && hi.y >= height + reach) return true;
    }
    return false;
}

}  // namespace nextstop
