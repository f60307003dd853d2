#include "desktop/AdOverlay.h"

#include <cfloat>
#include <cmath>
#include <string>

#include <imgui.h>

#include "frontend/TextTable.h"
#include "platform/AdSlot.h"
#include "platform/RectTransform.h"

namespace nextstop {

namespace {

constexpr Vector2 kSmallSize{468, 60};
constexpr Vector2 kLargeSize{500, 220};

const ImU32 kBannerBack = IM_COL32(20, 40, 90, 235);
const ImU32 kAccent = IM_COL32(255, 200, 40, 255);
const ImU32 kWhite = IM_COL32(255, 255, 255, 255);
const ImU32 kCoverBack = IM_COL32(12, 24, 56, 255);
const ImU32 kVideoBack = IM_COL32(0, 0, 0, 255);

// The ads know nothing of the game's font atlas; any font of ImGui's atlas will do, the
// smallest one that is not scaled up by more than half.
ImFont* fontFor(float pixels) {
    ImFont* chosen = nullptr;
    ImFont* largest = nullptr;
    for (ImFont* f : ImGui::GetIO().Fonts->Fonts) {
        if (!largest || f->FontSize > largest->FontSize) largest = f;
        if (f->FontSize * 1.5f >= pixels && (!chosen || f->FontSize < chosen->FontSize)) chosen = f;
    }
    return chosen ? chosen : largest ? largest : ImGui::GetFont();
}

struct Painter {
    ImDrawList& dl;
    const CanvasTransform& canvas;

    ImVec2 at(Vector2 p) const {
        const Vector2 w = canvas.toWindow(p);
        return {w.x, w.y};
    }
    void box(const Rect& r, ImU32 color, float rounding = 0) const {
        dl.AddRectFilled(at({r.x, r.y}), at({r.x + r.width, r.y + r.height}), color, rounding * canvas.scale);
    }
    // Shrunk to `maxWidth` canvas pixels when given, so a banner's line stays inside it.
    void text(Vector2 centre, float canvasPixels, ImU32 color, const char* s, float maxWidth = 0) const {
        float size = canvasPixels * canvas.scale;
        ImFont* font = fontFor(size);
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, s);
        if (maxWidth > 0 && extent.x > maxWidth * canvas.scale) {
            size *= maxWidth * canvas.scale / extent.x;
            font = fontFor(size);
            extent = font->CalcTextSizeA(size, FLT_MAX, 0, s);
        }
        const ImVec2 c = at(centre);
        dl.AddText(font, size, ImVec2(std::round(c.x - extent.x * 0.5f), std::round(c.y - extent.y * 0.5f)), color, s);
    }
    void closeButton() const {
        const Rect r = AdOverlay::closeButton(canvas.size);
        const ImVec2 c = at(r.center());
        const float radius = r.width * 0.5f * canvas.scale, arm = radius * 0.4f;
        dl.AddCircleFilled(c, radius, IM_COL32(60, 60, 60, 230));
        dl.AddCircle(c, radius, kWhite, 0, 2.f * canvas.scale);
        const float thickness = 5.f * canvas.scale;
        dl.AddLine(ImVec2(c.x - arm, c.y - arm), ImVec2(c.x + arm, c.y + arm), kWhite, thickness);
        dl.AddLine(ImVec2(c.x - arm, c.y + arm), ImVec2(c.x + arm, c.y - arm), kWhite, thickness);
    }
    void wholeScreen(ImU32 color) const { dl.AddRectFilled(ImVec2(0, 0), ImGui::GetIO().DisplaySize, color); }
};

}  // namespace

Rect AdOverlay::smallBanner(const World* world, Vector2 c) {
    if (world)
        if (auto slot = AdSlot::find(*world, false)) return *slot;
    return {(c.x - kSmallSize.x) * 0.5f, c.y - kSmallSize.y, kSmallSize.x, kSmallSize.y};
}

Rect AdOverlay::largeBanner(const World* world, Vector2 c) {
    if (world)
        if (auto slot = AdSlot::find(*world, true)) return *slot;
    return {(c.x - kLargeSize.x) * 0.5f, 40, kLargeSize.x, kLargeSize.y};
}

Rect AdOverlay::closeButton(Vector2 c) { return {c.x - 96, 32, 64, 64}; }

void AdOverlay::draw(const HouseAds& ads, const CanvasTransform& canvas, const World* world) {
    const Painter p{*ImGui::GetForegroundDrawList(), canvas};
    const float middle = canvas.size.x * 0.5f;
    const float height = canvas.size.y;

    if (ads.smallBanner()) {
        const Rect r = smallBanner(world, canvas.size);
        p.box(r, kBannerBack);
        p.text(r.center(), 28, kAccent, TextTable::text("world.ad_banner").c_str(), r.width - 16);
    }
    if (ads.largeBanner()) {
        const Rect r = largeBanner(world, canvas.size);
        const float x = r.center().x;
        p.box(r, kBannerBack, 16);
        p.text({x, r.y + r.height * 0.36f}, 56, kAccent, TextTable::text("world.ad_title").c_str(), r.width - 16);
        p.text({x, r.y + r.height * 0.72f}, 28, kWhite, TextTable::text("world.ad_more_buses").c_str(), r.width - 16);
    }

    switch (ads.cover()) {
    case HouseAds::Cover::None:
        return;
    case HouseAds::Cover::Interstitial:
        p.wholeScreen(kCoverBack);
        p.text({middle, height * 0.5f - 60}, 96, kAccent, TextTable::text("world.ad_title").c_str());
        p.text({middle, height * 0.5f + 50}, 32, kWhite, TextTable::text("world.ad_on_the_way").c_str());
        break;
    case HouseAds::Cover::Video: {
        p.wholeScreen(kVideoBack);
        p.text({middle, height * 0.5f - 80}, 72, kAccent, TextTable::text("world.ad_title").c_str());
        p.text({middle, height * 0.5f + 20}, 32, kWhite, TextTable::text("world.ad_watch").c_str());
        const Rect bar{middle - 400, height - 120, 800, 20};
        const float played = ads.videoProgress();
        p.box(bar, IM_COL32(80, 80, 80, 255), bar.height * 0.5f);
        if (played > 0)
            p.box({bar.x, bar.y, bar.width * played, bar.height}, kAccent, bar.height * 0.5f);
        const int left = static_cast<int>(std::ceil(ads.videoLength * (1.f - played) - 1e-3f));
        const std::string remaining = TextTable::format("world.ad_seconds_left", {std::to_string(left)});
        p.text({bar.x + bar.width - 30, bar.y - 30}, 28, kWhite, remaining.c_str());
        break;
    }
    }
    p.closeButton();
}

bool AdOverlay::release(HouseAds& ads, Vector2 canvasPoint, Vector2 canvasSize) {
    if (ads.cover() == HouseAds::Cover::None) return false;
    if (closeButton(canvasSize).contains(canvasPoint)) ads.close();
    return true;
}

}  // namespace nextstop
