/*
 * Paints the game's own ads over everything else: a small and a large banner, and a cover that
 * fills the window as a still card or a timed video. HouseAds holds what is showing and for how
 * long; the code here reads that state each time it draws and keeps none of its own. Layout is
 * worked out in canvas units, and Painter turns them into window pixels at the last moment.
 * Banners go down before the cover, because later shapes in the draw list land on top. Input comes
 * back through release, which passes it to HouseAds.
 */
#include "desktop/AdOverlay.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <iterator>
#include <string>

#include <imgui.h>

#include "desktop/LevelMapPicture.h"
#include "frontend/TextTable.h"
#include "platform/AdSlot.h"
#include "platform/RectTransform.h"

namespace nextstop {

namespace {

// Canvas units, used only when the world offers no slot for the banner.
constexpr Vector2 kSmallSize{468, 60};
constexpr Vector2 kLargeSize{500, 220};

const ImU32 kBannerBack = IM_COL32(20, 40, 90, 235);
const ImU32 kAccent = IM_COL32(255, 200, 40, 255);
const ImU32 kWhite = IM_COL32(255, 255, 255, 255);
// Fully opaque, unlike the banner's back, so neither the game nor a banner shows through a cover.
const ImU32 kCoverBack = IM_COL32(12, 24, 56, 255);
const ImU32 kVideoBack = IM_COL32(0, 0, 0, 255);

// The ads know nothing of the game's font atlas; any font of ImGui's atlas will do, the
// smallest one that is not scaled up by more than half.
ImFont* fontFor(float pixels) {
    // For 60 pixels from fonts of 20, 40 and 64, the 40 is chosen: 20 * 1.5 falls short, 40 * 1.5
    // just reaches. If none reaches, the largest serves, and an empty atlas falls back to ImGui's
    // current font.
    ImFont* chosen = nullptr;
    ImFont* largest = nullptr;
    for (ImFont* f : ImGui::GetIO().Fonts->Fonts) {
        if (!largest || f->FontSize > largest->FontSize) largest = f;
        if (f->FontSize * 1.5f >= pixels && (!chosen || f->FontSize < chosen->FontSize)) chosen = f;
    }
    return chosen ? chosen : largest ? largest : ImGui::GetFont();
}

// Holds references only, so it must not outlive the draw call that made it. Positions go through
// the canvas transform, while lengths such as radii, roundings and line widths need the scale
// applied separately.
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
        // The limit is in canvas units and the extent in window pixels, hence the scale. A line
        // measuring 904 against a limit of 452 at scale 1 drops from size 28 to 14. The smaller
        // size may suit another font with other proportions, so the font is picked and the text
        // measured again before centring.
        if (maxWidth > 0 && extent.x > maxWidth * canvas.scale) {
            size *= maxWidth * canvas.scale / extent.x;
            font = fontFor(size);
            extent = font->CalcTextSizeA(size, FLT_MAX, 0, s);
        }
        const ImVec2 c = at(centre);
        dl.AddText(font, size, ImVec2(std::round(c.x - extent.x * 0.5f), std::round(c.y - extent.y * 0.5f)), color, s);
    }
    void line(Vector2 a, Vector2 b, ImU32 color, float width) const {
        dl.AddLine(at(a), at(b), color, width * canvas.scale);
    }
    void disc(Vector2 c, float radius, ImU32 color) const { dl.AddCircleFilled(at(c), radius * canvas.scale, color); }
    // Takes the window's size directly rather than the canvas's, so any margin round the canvas is
    // covered too.
    void wholeScreen(ImU32 color) const { dl.AddRectFilled(ImVec2(0, 0), ImGui::GetIO().DisplaySize, color); }
};

// A bus of our own seen from the side, facing right, filling `r`.
void drawBus(const Painter& p, const Rect& r, ImU32 body) {
    // Every part is a fraction of `r`, so the bus stretches with it. The wheels' centres sit at
    // 0.82 of the height with a radius of 0.17, which puts their lowest point at 0.99, just inside
    // the box.
    const float w = r.width, h = r.height, wheel = h * 0.17f;
    p.box({r.x, r.y, w, h * 0.82f}, body, h * 0.1f);
    p.box({r.x, r.y + h * 0.62f, w, h * 0.06f}, IM_COL32(255, 255, 255, 200));
    const ImU32 glass = IM_COL32(150, 200, 235, 255);
    for (int i = 0; i < 5; ++i)
        p.box({r.x + w * (0.05f + 0.145f * i), r.y + h * 0.12f, w * 0.12f, h * 0.3f}, glass, h * 0.03f);
    // Drawn after the stripe, which it crosses. The fifth window ends at 0.05 + 0.145 * 4 + 0.12 =
    // 0.75 of the width, leaving a gap before the door at 0.78.
    p.box({r.x + w * 0.78f, r.y + h * 0.12f, w * 0.1f, h * 0.62f}, glass, h * 0.03f);  // the door
    p.box({r.x + w * 0.91f, r.y + h * 0.12f, w * 0.07f, h * 0.3f}, glass, h * 0.03f);  // the windscreen
    p.disc({r.x + w * 0.985f, r.y + h * 0.56f}, h * 0.04f, kAccent);
    for (float x : {0.2f, 0.78f}) {
        p.disc({r.x + w * x, r.y + h * 0.82f}, wheel, IM_COL32(30, 30, 30, 255));
        p.disc({r.x + w * x, r.y + h * 0.82f}, wheel * 0.45f, IM_COL32(170, 170, 170, 255));
    }
}

// A route through town from above: the streets, the route along them, its stops.
void drawRoute(const Painter& p, const Rect& r) {
    p.box(r, IM_COL32(143, 181, 115, 255), 12);
    const ImU32 road = IM_COL32(74, 77, 82, 255);
    for (float f : {0.25f, 0.5f, 0.75f}) {
        p.line({r.x + r.width * f, r.y}, {r.x + r.width * f, r.y + r.height}, road, 14);
        p.line({r.x, r.y + r.height * f}, {r.x + r.width, r.y + r.height * f}, road, 14);
    }
    // Fractions of the picture, y downwards: in at the bottom edge, out at the right. The corners
    // lie on the streets' quarter lines and the stops below lie on these legs, so moving a corner
    // means moving its stops.
    const Vector2 route[] = {{0.25f, 1.f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 0.25f}, {1.f, 0.25f}};
    auto at = [&](Vector2 f) { return Vector2{r.x + r.width * f.x, r.y + r.height * f.y}; };
    for (size_t i = 0; i + 1 < std::size(route); ++i) p.line(at(route[i]), at(route[i + 1]), kAccent, 5);
    p.disc(at(route[0]), 12, IM_COL32(36, 168, 64, 255));
    for (Vector2 stop : {Vector2{0.25f, 0.62f}, Vector2{0.5f, 0.5f}, Vector2{0.75f, 0.38f}})
        p.disc(at(stop), 10, IM_COL32(28, 98, 200, 255));
    p.disc(at(route[std::size(route) - 1]), 12, IM_COL32(204, 40, 40, 255));
}

// Keys into the text table, not the words themselves; the caller looks them up.
struct CardText {
    const char* title;
    const char* line;
};

CardText cardText(HouseAds::Card card) {
    switch (card) {
        case HouseAds::Card::Showroom: return {"ads.showroom_title", "ads.showroom_line"};
        case HouseAds::Card::Career: return {"ads.career_title", "ads.career_line"};
        case HouseAds::Card::FreeDrive: return {"ads.free_title", "ads.free_line"};
    }
    return {"ads.title", "ads.banner"};
}

// How the cover closes: a countdown first, then what closes it.
std::string closingLine(const HouseAds& ads, const char* closeKey) {
    const float wait = ads.closableIn();
    if (wait <= 0) return TextTable::text(closeKey);
    // Rounded up, so 2.3 seconds left reads 3. The thousandth taken off first keeps a float a hair
    // above 3 from reading 4.
    return TextTable::format("ads.close_in", {std::to_string(static_cast<int>(std::ceil(wait - 1e-3f)))});
}

}  // namespace

// A slot in the world decides the place; with no world or no slot the banner sits centred on the
// bottom edge. On a 1280 by 720 canvas that is x 406, y 660.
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

void AdOverlay::draw(const HouseAds& ads, const CanvasTransform& canvas, const World* world, LevelMapPicture* levelMap) {
    const Painter p{*ImGui::GetForegroundDrawList(), canvas};
    const float middle = canvas.size.x * 0.5f;
    const float height = canvas.size.y;

    // A slot can come back with no width or height; its banner is then skipped.
    const auto roomFor = [](const Rect& r) { return r.width > 0 && r.height > 0; };
    if (const Rect r = smallBanner(world, canvas.size); ads.smallBanner() && roomFor(r)) {
        p.box(r, kBannerBack);
        p.text(r.center(), 28, kAccent, TextTable::text("ads.banner").c_str(), r.width - 16);
    }
    if (const Rect r = largeBanner(world, canvas.size); ads.largeBanner() && roomFor(r)) {
        p.box(r, kBannerBack, 12);
        // The title beside a bus, the line under both.
        const float busHeight = r.height * 0.4f, busWidth = busHeight * 1.9f;
        drawBus(p, {r.x + 12, r.y + r.height * 0.1f, busWidth, busHeight}, kAccent);
        // The bus's 12 margin plus a gap of 12. At 500 by 220 the bus is 167.2 wide, so the title
        // has from 191.2 to 488 to fit in and is centred between them.
        const float titleLeft = r.x + busWidth + 24;
        p.text({(titleLeft + r.x + r.width - 12) * 0.5f, r.y + r.height * 0.3f}, 34, kAccent,
               TextTable::text("ads.title").c_str(), r.x + r.width - 12 - titleLeft);
        p.text({r.center().x, r.y + r.height * 0.75f}, 20, kWhite, TextTable::text("ads.large_line").c_str(), r.width - 16);
    }

    switch (ads.cover()) {
    case HouseAds::Cover::None:
        return;
    case HouseAds::Cover::Interstitial: {
        p.wholeScreen(kCoverBack);
        const CardText card = cardText(ads.card());
        // The card's rows hang from a point 300 above the middle, but the closing line is measured
        // from the bottom edge, so the gap between them changes with the canvas's height.
        const float top = height * 0.5f - 300;
        p.text({middle, top + 30}, 36, kWhite, TextTable::text("ads.title").c_str());
        p.text({middle, top + 100}, 64, kAccent, TextTable::text(card.title).c_str(), canvas.size.x - 80);
        const Rect picture{middle - 260, top + 160, 520, 230};
        switch (ads.card()) {
            case HouseAds::Card::Showroom: {
                const ImU32 colours[] = {IM_COL32(230, 180, 30, 255), IM_COL32(200, 50, 45, 255), IM_COL32(40, 120, 210, 255)};
                // Three buses 160 wide at steps of 180 fill the picture's 520 exactly.
                for (int i = 0; i < 3; ++i)
                    drawBus(p, {picture.x + 180.f * i, picture.y + 70, 160, 86}, colours[i]);
                break;
            }
            case HouseAds::Card::Career:
                // A missing map, or one whose texture is still 0, gets the drawn route instead.
                if (const unsigned texture = levelMap ? levelMap->texture() : 0) {
                    // The plan fitted into the picture's box, its shape kept.
                    const float aspect = levelMap->aspect();
                    // In the 520 by 230 box an aspect of 2 is held by the height, giving 460 by
                    // 230; an aspect of 4 is held by the width, giving 520 by 130.
                    const float w = std::min(picture.width, picture.height * aspect), h = w / aspect;
                    const Rect fitted{picture.center().x - w * 0.5f, picture.center().y - h * 0.5f, w, h};
                    p.dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), p.at({fitted.x, fitted.y}),
                                  p.at({fitted.x + w, fitted.y + h}), ImVec2(levelMap->u0, levelMap->v0),
                                  ImVec2(levelMap->u1, levelMap->v1));
                } else {
                    drawRoute(p, picture);
                }
                break;
            case HouseAds::Card::FreeDrive:
                p.box({picture.x, picture.y + 170, picture.width, 40}, IM_COL32(74, 77, 82, 255));
                for (float x = picture.x + 20; x < picture.x + picture.width; x += 80)
                    p.box({x, picture.y + 188, 40, 5}, kWhite);
                // After the road, so the wheels stand on it: they reach down to about 178, and the
                // road starts at 170.
                drawBus(p, {picture.x + 110, picture.y + 20, 300, 160}, IM_COL32(40, 160, 90, 255));
                break;
        }
        p.text({middle, top + 430}, 34, kWhite, TextTable::text(card.line).c_str(), canvas.size.x - 80);
        p.text({middle, top + 480}, 28, kAccent, TextTable::text("ads.where").c_str(), canvas.size.x - 80);
        p.text({middle, height - 50}, 28, kWhite, closingLine(ads, "ads.close").c_str());
        break;
    }
    case HouseAds::Cover::Video: {
        p.wholeScreen(kVideoBack);
        drawBus(p, {middle - 180, height * 0.5f - 260, 360, 190}, kAccent);
        p.text({middle, height * 0.5f - 20}, 72, kAccent, TextTable::text("ads.title").c_str());
        p.text({middle, height * 0.5f + 60}, 32, kWhite, TextTable::text("ads.watch").c_str());
        const Rect bar{middle - 400, height - 130, 800, 20};
        const float played = ads.videoProgress();
        p.box(bar, IM_COL32(80, 80, 80, 255), bar.height * 0.5f);
        if (played > 0)
            p.box({bar.x, bar.y, bar.width * played, bar.height}, kAccent, bar.height * 0.5f);
        // The same rounding up as the closing countdown: 30 seconds a quarter played leaves 22.5
        // and reads 23.
        const int left = static_cast<int>(std::ceil(ads.videoLength * (1.f - played) - 1e-3f));
        const std::string remaining = TextTable::format("ads.seconds_left", {std::to_string(left)});
        p.text({bar.x + bar.width - 30, bar.y - 30}, 28, kWhite, remaining.c_str());
        p.text({middle, height - 50}, 28, kWhite, closingLine(ads, "ads.skip").c_str());
        break;
    }
    }
}

// True means a cover was up, whatever close() made of the call; the countdown is not looked at
// here. Banners alone give false and leave HouseAds untouched.
bool AdOverlay::release(HouseAds& ads) {
    if (ads.cover() == HouseAds::Cover::None) return false;
    ads.close();
    return true;
}

}  // namespace nextstop
