/*
 * Checks uiCoversWindow, which decides whether the UI hides the whole scene behind it. The table
 * starts from one opaque panel stretched over the canvas and then varies its paint, its state or
 * the window around it. A case expects true only where every pixel is sure to be solid, so a
 * doubtful panel counts as not covering.
 */
#include "desktop/UiCover.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "desktop/CanvasTransform.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace nextstop {
namespace {

// A panel stretched over the whole canvas, as a loading screen is.
Image* screen(World& world, Color color) {
    GameObject* o = world.CreateGameObject("Loading");
    auto* r = o->AddComponent<RectTransform>();
    // Anchors in opposite corners with no extra size make the rectangle follow the canvas, so the
    // same panel fits each window shape in the table.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    auto* i = o->AddComponent<Image>();
    i->color = color;
    return i;
}

struct CoverCase {
    const char* name;
    std::function<void(World&)> build;
    float width, height, pixelsPerUnit;
    bool covered;
};

class UiCoverTable : public testing::TestWithParam<CoverCase> {};

TEST_P(UiCoverTable, OnlyAPanelSureToBePaintedSolidOverEveryPixelHidesTheScene) {
    const CoverCase& c = GetParam();
    World world;
    // The canvas size is derived from the window and set before the case builds its elements, so
    // the world and the check use the same canvas.
    const CanvasTransform canvas = CanvasTransform::expand(c.width, c.height);
    world.setCanvasSize(canvas.size);  // as the window sets it
    c.build(world);
    EXPECT_EQ(uiCoversWindow(world, canvas, c.width, c.height, c.pixelsPerUnit), c.covered);
}

const Color kNavy{0.04f, 0.06f, 0.11f, 1};

INSTANTIATE_TEST_SUITE_P(
    UiCover, UiCoverTable,
    testing::Values(
        CoverCase{"opaque", [](World& w) { screen(w, kNavy); }, 1280, 720, 1, true},
        CoverCase{"nothing", [](World&) {}, 1280, 720, 1, false},
        CoverCase{"seeThrough", [](World& w) { screen(w, {0, 0, 0, 0.99f}); }, 1280, 720, 1, false},
        CoverCase{"tintedSeeThroughByItsButton",
                  [](World& w) {
                      // The image's own colour is opaque; only the button's tint, with alpha 0.5,
                      // lets the scene through.
                      screen(w, kNavy)->gameObject().AddComponent<Button>()->normalColor = {1, 1, 1, 0.5f};
                  },
                  1280, 720, 1, false},
        CoverCase{"picture", [](World& w) { screen(w, kNavy)->sprite = std::string("loading"); }, 1280, 720, 1, false},
        CoverCase{"partlyFilled",
                  [](World& w) {
                      // The rectangle still spans the canvas, but a fill of 0.5 leaves half of it
                      // unpainted.
                      Image* i = screen(w, kNavy);
                      i->fillMethod = "horizontal";
                      i->fillAmount = 0.5f;
                  },
                  1280, 720, 1, false},
        CoverCase{"inactive", [](World& w) { screen(w, kNavy)->gameObject().SetActive(false); }, 1280, 720, 1, false},
        CoverCase{"turned",
                  [](World& w) { screen(w, kNavy)->gameObject().setLocalRotation(Quaternion::Euler(0, 0, 1)); }, 1280,
                  720, 1, false},
        // The canvas takes a window's shape, so a full-screen panel covers any window.
        CoverCase{"squareWindow", [](World& w) { screen(w, kNavy); }, 800, 800, 1, true},
        CoverCase{"ultraWide", [](World& w) { screen(w, kNavy); }, 2560, 1080, 1, true},
        // On a high-DPI screen the panel's smoothed edge falls on the outermost pixels.
        CoverCase{"highDpiEdge", [](World& w) { screen(w, kNavy); }, 1280, 720, 2, false}),
    [](const testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nextstop
