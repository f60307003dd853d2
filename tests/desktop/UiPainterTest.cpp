/*
 * Draws small UI worlds through UiPainter into a GL frame and reads the pixels back. Shapes, fills
 * and strokes are checked by exact colour at chosen canvas points, while text is checked by the
 * bounding box of what it painted. Expected points are in canvas units and boxes in window pixels,
 * which are half as many along each axis. Text needs its characters collected and the atlas
 * rebuilt before the frame begins, and the text tests keep to that order.
 */
#include "desktop/UiPainter.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "desktop/FontAtlas.h"
#include "desktop/GlTestContext.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiStrokes.h"
#include "platform/World.h"

namespace nextstop {
namespace {

using gltest::Pixels;
using gltest::Rgba;
namespace fs = std::filesystem;

using gltest::kClear;
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};
constexpr Vector2 kCentre{640, 360};

// An element centred at `centre` of the canvas (or of its parent).
GameObject* element(World& world, Vector2 size, GameObject* parent = nullptr, Vector2 centre = kCentre) {
    GameObject* o = world.CreateGameObject("Element", parent);
    auto* r = o->AddComponent<RectTransform>();
    if (parent) {
        // Only the position is set here, so a child keeps its default anchors and sits at its
        // parent's centre.
        r->anchoredPosition = {0, 0};
    } else {
        // With both anchors at the canvas origin, the anchored position is a plain canvas point. Y
        // runs downwards, so {640, 600} lies below the centre.
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = centre;
    }
    r->sizeDelta = size;
    return o;
}

Image* image(World& world, Vector2 size, Color color, std::string sprite = "", Vector2 centre = kCentre) {
    auto* i = element(world, size, nullptr, centre)->AddComponent<Image>();
    i->color = color;
    i->sprite = std::move(sprite);
    return i;
}

// Spans canvas 440..840 across and 260..460 down, the frame that most sample points below are
// measured against.
Image* redBox(World& world) { return image(world, {400, 200}, Color::red()); }

// A 200 x 200 element at the centre (canvas 540..740, 260..460) carrying strokes.
UiStrokes* strokes(World& world, const char* space) {
    auto* s = element(world, {200, 200})->AddComponent<UiStrokes>();
    s->space = space;
    return s;
}

struct PaintCase {
    const char* name;
    std::function<void(World&)> build;
    std::vector<std::pair<Vector2, Rgba>> expected;  // canvas points
};

// GlTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class UiPainterPaints : public gltest::GlTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(UiPainterPaints, WhatTheElementsShowAndNothingElse) {
    World world;
    GetParam().build(world);
    // The cases in this table have no text, so the atlas is used without init.
    FontAtlas fonts;
    UiPainter painter(fonts);
    beginFrame();
    painter.draw(world, canvas());
    const Pixels frame = endFrame();
    // Colours are compared exactly, so sample points have to stay clear of edges, where smoothing
    // may blend two colours.
    for (auto [point, colour] : GetParam().expected)
        EXPECT_EQ(frame.atCanvas(canvas(), point), colour) << "at canvas " << point.x << ", " << point.y;
}

void fill(Image* i, const char* method, float amount) {
    i->fillMethod = method;
    i->fillAmount = amount;
}

// Radial fills start at the top and run clockwise. A quarter of the red box paints only its upper
// right, so {740, 300} is red and {740, 420} is clear; three quarters leave only the upper left
// clear, as at {540, 300}.
INSTANTIATE_TEST_SUITE_P(
    Images, UiPainterPaints,
    ::testing::Values(
        PaintCase{"plain", [](World& w) { redBox(w); },
                  {{kCentre, kRed}, {{460, 360}, kRed}, {{420, 360}, kClear}, {{640, 240}, kClear}}},
        PaintCase{"horizontalHalf", [](World& w) { fill(redBox(w), "horizontal", 0.5f); },
                  {{{540, 360}, kRed}, {{740, 360}, kClear}}},
        PaintCase{"horizontalEmpty", [](World& w) { fill(redBox(w), "horizontal", 0); },
                  {{{450, 360}, kClear}, {kCentre, kClear}}},
        PaintCase{"radialQuarter", [](World& w) { fill(redBox(w), "radial", 0.25f); },
                  {{{740, 300}, kRed}, {{540, 300}, kClear}, {{740, 420}, kClear}}},
        PaintCase{"radialThreeQuarters", [](World& w) { fill(redBox(w), "radial", 0.75f); },
                  {{{740, 420}, kRed}, {{540, 420}, kRed}, {{540, 300}, kClear}}},
        PaintCase{"buttonTintsItsImage",
                  [](World& w) {
                      // A white image shows the button's tint unmixed, so the result is exactly
                      // green.
                      Image* i = image(w, {400, 200}, Color::white());
                      i->gameObject().AddComponent<Button>()->normalColor = Color::green();
                  },
                  {{kCentre, kGreen}}},
        PaintCase{"buttonWithoutImage",
                  [](World& w) { element(w, {400, 200})->AddComponent<Button>()->normalColor = Color::green(); },
                  {{kCentre, kGreen}, {{400, 360}, kClear}}},
        PaintCase{"circle", [](World& w) { image(w, {400, 200}, Color::red(), "circle"); },
                  {{kCentre, kRed}, {{460, 275}, kClear}}},
        PaintCase{"ring", [](World& w) { image(w, {400, 200}, Color::red(), "ring"); },
                  {{kCentre, kClear}, {{640, 272}, kRed}, {{450, 360}, kRed}}},
        PaintCase{"wheelHasThreeSpokes", [](World& w) { image(w, {200, 200}, Color::red(), "wheel"); },
                  {{kCentre, kRed}, {{700, 360}, kRed}, {{580, 360}, kRed}, {{640, 420}, kRed},
                   {{640, 300}, kClear}, {{640, 270}, kRed}}},
        PaintCase{"ringRadialHalf",
                  [](World& w) { fill(image(w, {400, 200}, Color::red(), "ring"), "radial", 0.5f); },
                  {{{824, 360}, kRed}, {{456, 360}, kClear}}},
        PaintCase{"wheelRadialHalfKeepsTheRightSpoke",
                  [](World& w) { fill(image(w, {200, 200}, Color::red(), "wheel"), "radial", 0.5f); },
                  {{{700, 360}, kRed}, {{580, 360}, kClear}, {{727, 360}, kRed}, {{553, 360}, kClear}}},
        PaintCase{"arrowTurnedCounterclockwisePointsUp",
                  [](World& w) {
                      // Unturned, the arrow points right. After the turn, {680, 330} is 40 units
                      // beside the axis and inside the head, while {600, 390} is as far from the
                      // axis but beside the shaft.
                      image(w, {200, 200}, Color::red(), "arrow")->gameObject().setLocalRotation(
                          Quaternion::Euler(0, 0, 90));
                  },
                  // The head is wider than the shaft: only the head reaches beside the axis.
                  {{{640, 290}, kRed}, {{680, 330}, kRed}, {{600, 390}, kClear}, {{710, 360}, kClear}}},
        PaintCase{"strokesLineClippedToTheRect",
                  [](World& w) {
                      // Points count from the element's top left corner at canvas {540, 260}, so
                      // the line runs from x 440 to 840 at y 360. The samples at 520 and 760 are
                      // on its path but outside the rect, which shows the clipping.
                      strokes(w, "pixels")->addLine(12, Color::red()).points = {{-100, 100}, {300, 100}};
                  },
                  {{kCentre, kRed}, {{545, 360}, kRed}, {{760, 360}, kClear}, {{520, 360}, kClear},
                   {{640, 380}, kClear}}},
        PaintCase{"strokesInUnitSpace",
                  [](World& w) {
                      // Unit coordinates are shares of the 200 x 200 rect. The dot at {0.25, 0.5}
                      // lands at canvas {590, 360}, and the triangle's tip at {0.75, 0.4} lands at
                      // {690, 340}, so {690, 350} just below it stays clear.
                      UiStrokes* s = strokes(w, "unit");
                      s->dots.push_back({{0.25f, 0.5f}, 0.1f, Color::green()});
                      s->triangles.push_back({{0.6f, 0.1f}, {0.9f, 0.1f}, {0.75f, 0.4f}, Color::red()});
                  },
                  {{{590, 360}, kGreen}, {{690, 360}, kClear}, {{690, 290}, kRed}, {{690, 350}, kClear}}},
        PaintCase{"strokesBackdropFillsTheRectOnly",
                  [](World& w) { strokes(w, "pixels")->backdrop = Color::green(); },
                  {{{550, 270}, kGreen}, {{730, 450}, kGreen}, {{530, 360}, kClear}, {{640, 470}, kClear}}},
        PaintCase{"childCoversParent",
                  [](World& w) {
                      // The child covers 590..690 by 310..410, so the centre shows it and {460,
                      // 360} still shows the parent.
                      GameObject* parent = &redBox(w)->gameObject();
                      element(w, {100, 100}, parent)->AddComponent<Image>()->color = Color::green();
                  },
                  {{kCentre, kGreen}, {{460, 360}, kRed}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bounding box of what differs from the clear colour, in window pixels.
struct Box {
    // The box starts inside out, so the first painted pixel sets all four sides. If nothing was
    // painted maxX stays -1, which is what empty() tests; the centres mean nothing in that case.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
    float centreX() const { return (minX + maxX) * 0.5f; }
    float centreY() const { return (minY + maxY) * 0.5f; }
};
Box painted(const Pixels& p) {
    Box b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != kClear) {
                b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
            }
    return b;
}

class UiPainterText : public gltest::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here
        // before the atlas is set up.
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(fonts.init(error)) << error;
    }

    // One text in a rectangle of the canvas, drawn alone; what it painted.
    Box draw(const std::string& s, Vector2 size, const char* alignment, int fontSize = 40) {
        World world;
        auto* text = element(world, size)->AddComponent<Text>();
        text->text = s;
        text->alignment = alignment;
        text->fontSize = fontSize;
        // collect takes in the characters of the world's texts, and the rebuild puts them in the
        // atlas. Both come before the frame, since the painter can only draw glyphs that are
        // already there.
        fonts.collect(world);
        fonts.rebuildIfNeeded();
        UiPainter painter(fonts);
        beginFrame();
        painter.draw(world, canvas());
        return painted(endFrame());
    }

    FontAtlas fonts;
};

TEST_F(UiPainterText, GlyphsAddedAfterTheFirstFrameStillDrawAndSoDoImages) {
    World world;
    redBox(world);
    auto* text = element(world, {400, 80}, nullptr, {640, 600})->AddComponent<Text>();
    text->text = "A";
    // The same painter draws both frames, so anything it or the backend keeps from the old atlas
    // would show in the second.
    UiPainter painter(fonts);
    beginFrame();
    painter.draw(world, canvas());
    ASSERT_EQ(endFrame().atCanvas(canvas(), kCentre), kRed) << "the backend has made its texture now";

    // A label set by code to characters no text had until now, as a language switch does.
    text->text = "职业模式";
    fonts.collect(world);
    fonts.rebuildIfNeeded();
    beginFrame();
    painter.draw(world, canvas());
    const Pixels frame = endFrame();
    EXPECT_EQ(frame.atCanvas(canvas(), kCentre), kRed) << "a fill samples the rebuilt atlas";
    int lit = 0;  // the text's own colour is white, on the blue of the clear colour
    // Scans the text's 400 x 80 rect, less ten units at top and bottom. A step of two canvas units
    // is one window pixel.
    for (float x = 440; x < 840; x += 2)
        for (float y = 570; y < 630; y += 2) {
            const Rgba c = frame.atCanvas(canvas(), {x, y});
            // White passes both tests; the blue background and the red box do not.
            lit += c.r > 160 && c.g > 160;
        }
    EXPECT_GT(lit, 40) << "the new glyphs drew";
}

// One painter over frames, as the window draws: a text's lines follow each change of its
// words, its alignment and its box, not the layout of the first frame.
TEST_F(UiPainterText, ALabelChangedBetweenFramesIsLaidOutAgain) {
    World world;
    GameObject* o = element(world, {800, 120});
    auto* text = o->AddComponent<Text>();
    text->text = "Pause";
    text->fontSize = 40;
    UiPainter painter(fonts);
    // Collects again on each call, because the words may have changed since the last frame, but
    // keeps the one painter.
    auto frame = [&] {
        fonts.collect(world);
        fonts.rebuildIfNeeded();
        beginFrame();
        painter.draw(world, canvas());
        return painted(endFrame());
    };
    const Box left = frame();
    ASSERT_FALSE(left.empty());
    // The box is 800 wide around x 640, so it starts at canvas 240, which is window 120. Its right
    // edge, canvas 1040, gives the 520 below.
    EXPECT_NEAR(left.minX, 120, 4);
    text->alignment = "right";
    EXPECT_NEAR(frame().maxX, 520, 4);
    text->text = "Next Stop Next Stop Next Stop";
    const Box wide = frame();
    EXPECT_NEAR(wide.maxX, 520, 4);
    EXPECT_GT(wide.maxX - wide.minX, left.maxX - left.minX + 100) << "the longer words";
    // A width of 240 canvas units is 120 window pixels, too narrow for the longer words on one
    // line.
    o->GetComponent<RectTransform>()->sizeDelta = {240, 300};
    const Box narrow = frame();
    EXPECT_LE(narrow.maxX - narrow.minX, 120) << "wrapped to the narrower box";
    // 15 window pixels are 30 canvas units, less than a line at size 40, so one extra line is
    // enough to pass.
    EXPECT_GE(narrow.maxY - narrow.minY, wide.maxY - wide.minY + 15);
}

TEST_F(UiPainterText, AlignsInItsRectAndCentresVertically) {
    // The rect spans canvas 240..1040 across, window 120..520; 40 canvas pixels are 20 here.
    const struct {
        const char* alignment;
        std::function<void(const Box&)> check;
    } cases[] = {
        {"left", [](const Box& b) { EXPECT_NEAR(b.minX, 120, 4); }},
        {"center", [](const Box& b) { EXPECT_NEAR(b.centreX(), 320, 4); }},
        {"right", [](const Box& b) { EXPECT_NEAR(b.maxX, 520, 4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        const Box b = draw("暂停 Pause", {800, 120}, c.alignment);
        ASSERT_FALSE(b.empty());
        c.check(b);
        EXPECT_LT(b.maxX - b.minX, 150) << "one short line";
        // The rect is centred on canvas y 360, which is window 180. The slack allows for glyphs
        // that do not fill their line evenly.
        EXPECT_NEAR(b.centreY(), 180, 5);
    }
}

// The Chinese text has no spaces, so it can only wrap if a break is allowed between two
// characters.
TEST_F(UiPainterText, WrapsAtTheRectWidthBetweenWordsAndBetweenChineseCharacters) {
    for (const char* s : {"Next Stop Next Stop Next Stop", "下一站下一站下一站下一站"}) {
        SCOPED_TRACE(s);
        // The same words in a rect 1200 wide give the height of a single line to compare the
        // wrapped text with.
        const Box one = draw(s, {1200, 300}, "left");
        const Box wrapped = draw(s, {240, 300}, "left");
        ASSERT_FALSE(wrapped.empty());
        EXPECT_LT(one.maxY - one.minY, 30) << "fits one line when wide enough";
        EXPECT_LE(wrapped.maxX - wrapped.minX, 120) << "no line wider than the rect";
        EXPECT_GE(wrapped.maxY - wrapped.minY, one.maxY - one.minY + 15) << "a line more at least";
    }
}

class UiPainterSprites : public gltest::GlTest {
protected:
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing, and a directory that was
        // never created is no error.
        std::error_code ec;
        fs::remove_all(dir, ec);
        GlTest::TearDown();
    }
    // The pid keeps test processes that share the temporary directory apart.
    fs::path dir = fs::path(::testing::TempDir()) / ("nextstop-sprites-" + std::to_string(::getpid()));
};

TEST_F(UiPainterSprites, PngIsDrawnTintedAndAMissingOneIsAPlainRectLoggedOnce) {
    fs::create_directories(dir);
    std::vector<unsigned char> pixels(4 * 4 * 4, 0);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i + 1] = pixels[i + 3] = 255;  // opaque green
    // The last argument is the length of a row in bytes: 4 pixels of 4 channels make 16. The call
    // returns 0 on failure.
    ASSERT_NE(stbi_write_png((dir / "badge.png").c_str(), 4, 4, 4, pixels.data(), 16), 0);

    World world;
    // Sprites are named without their extension, and the painter finds badge.png in the directory
    // it is given. The two images span 300..500 and 780..980 across, so neither can hide the
    // other.
    image(world, {200, 200}, Color::white(), "badge", {400, 360});
    image(world, {200, 200}, Color::red(), "nothing-here", {880, 360});
    FontAtlas fonts;
    UiPainter painter(fonts, dir);
    // Clears earlier messages, so the count below covers only these two frames.
    Log::Reset();
    Pixels frame;
    // The second frame is what shows that the missing picture is reported once and not on every
    // draw.
    for (int i = 0; i < 2; ++i) {
        beginFrame();
        painter.draw(world, canvas());
        frame = endFrame();
    }
    EXPECT_EQ(frame.atCanvas(canvas(), {400, 360}), kGreen);
    EXPECT_EQ(frame.atCanvas(canvas(), {880, 360}), kRed);
    const auto lines = Log::Take();
    // Counts only lines that name the missing sprite, so other messages do not affect the result.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("nothing-here") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace nextstop
