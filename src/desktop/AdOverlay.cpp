#include "desktop/AdOverlay.h"

#include <cfloat>
#include <cmath>
#include <string>

#include <imgui.h>

#include "frontend/TextTable.h"
#include "platform/RectTransform.h"

namespace nextstop {

namespace {

constexpr Rect kSmallBanner{0, 656, 1280, 64};
constexpr Rect kLargeBanner{390, 40, 500, 220};
constexpr Rect kProgressBar{240, 600, 800, 20};
constexpr Rect kCloseButton{1280 - 96, 32, 64, 64};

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
    void text(Vector2 centre, float canvasPixels, ImU32 color, const char* s) const {
        const float size = canvasPixels * canvas.scale;
        ImFont* font = fontFor(size);
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, s);
        const ImVec2 c = at(centre);
        dl.AddText(font, size, ImVec2(std::round(c.x - extent.x * 0.5f), std::round(c.y - extent.y * 0.5f)), color, s);
    }
    void closeButton() const {
        const Rect& r = kCloseButton;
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

Rect AdOverlay::closeButton() { return kCloseButton; }

void AdOverlay::draw(const HouseAds& ads, const CanvasTransform& canvas) {
    const Painter p{*ImGui::GetForegroundDrawList(), canvas};
    const float middle = RectTransform::kCanvasSize.x * 0.5f;

    if (ads.smallBanner()) {
        p.box(kSmallBanner, kBannerBack);
        p.text(kSmallBanner.center(), 28, kAccent, TextTable::text("world.ad_banner").c_str());
    }
    if (ads.largeBanner()) {
        p.box(kLargeBanner, kBannerBack, 16);
        p.text({middle, kLargeBanner.y + 80}, 56, kAccent, TextTable::text("world.ad_title").c_str());
        p.text({middle, kLargeBanner.y + 160}, 28, kWhite, TextTable::text("world.ad_more_buses").c_str());
    }

    switch (ads.cover()) {
    case HouseAds::Cover::None:
        return;
    case HouseAds::Cover::Interstitial:
        p.wholeScreen(kCoverBack);
        p.text({middle, 300}, 96, kAccent, TextTable::text("world.ad_title").c_str());
        p.text({middle, 410}, 32, kWhite, TextTable::text("world.ad_on_the_way").c_str());
        break;
    case HouseAds::Cover::Video: {
        p.wholeScreen(kVideoBack);
        p.text({middle, 280}, 72, kAccent, TextTable::text("world.ad_title").c_str());
        p.text({middle, 380}, 32, kWhite, TextTable::text("world.ad_watch").c_str());
        const float played = ads.videoProgress();
        p.box(kProgressBar, IM_COL32(80, 80, 80, 255), kProgressBar.height * 0.5f);
        if (played > 0)
            p.box({kProgressBar.x, kProgressBar.y, kProgressBar.width * played, kProgressBar.height}, kAccent,
                  kProgressBar.height * 0.5f);
        const int left = static_cast<int>(std::ceil(ads.videoLength * (1.f - played) - 1e-3f));
        const std::string remaining = TextTable::format("world.ad_seconds_left", {std::to_string(left)});
        p.text({kProgressBar.x + kProgressBar.width - 30, kProgressBar.y - 30}, 28, kWhite, remaining.c_str());
        break;
    }
    }
    p.closeButton();
}

bool AdOverlay::release(HouseAds& ads, Vector2 canvasPoint) {
    if (ads.cover() == HouseAds::Cover::None) return false;
    if (kCloseButton.contains(canvasPoint)) ads.close();
    return true;
}

}  // namespace nextstop
