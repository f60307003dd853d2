// Every screen of the game at every window shape we ship for: what a player can press is
// on the screen, not under another control, under a panel it does not belong to, or under
// an advertising banner, and no banner lies over a text shown (a panel's title, a label). The check walks whatever interface is active, so a new element of
// the HUD or of a menu is checked without being named here.

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ClassRegistry.h"
#include "content/SceneLibrary.h"
#include "desktop/AdOverlay.h"
#include "desktop/CanvasTransform.h"
#include "desktop/HouseAds.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PointerHold.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiTree.h"
#include "platform/World.h"
#include "level/levelFail.h"
#include "vehicle/ControlSelection.h"

namespace nextstop {
namespace {

namespace fs = std::filesystem;

struct WindowShape {
    const char* name;
    int width, height;
};

// 16:9, 16:10, 4:3 and 21:9, and the smallest to the largest window.
const WindowShape kShapes[] = {
    {"1280x720", 1280, 720},   {"1920x1080", 1920, 1080}, {"3840x2160", 3840, 2160},
    {"1280x800", 1280, 800},   {"1920x1200", 1920, 1200}, {"1024x768", 1024, 768},
    {"1600x1200", 1600, 1200}, {"2560x1080", 2560, 1080}, {"3440x1440", 3440, 1440},
    {"1024x600", 1024, 600},
};

bool overlap(const Rect& a, const Rect& b) {
    // Touching edges are not an overlap; less than a pixel of the canvas is rounding.
    constexpr float kSlack = 0.5f;
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

bool inside(const Rect& r, Vector2 canvas) {
    constexpr float kSlack = 0.5f;
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= canvas.x + kSlack && r.y + r.height <= canvas.y + kSlack;
}

bool isAncestor(const GameObject& a, const GameObject& b) {
    for (const GameObject* up = b.parent(); up; up = up->parent())
        if (up == &a) return true;
    return false;
}

bool catchesPointer(const GameObject& o) {
    return o.GetComponent<Image>() || o.GetComponent<Button>() || o.GetComponent<PointerHold>();
}

bool isControl(const GameObject& o) { return o.GetComponent<Button>() || o.GetComponent<PointerHold>(); }

std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
    return s.str();
}

// What is wrong with the screen shown, at one canvas size: one line per fault.
std::vector<std::string> layoutFaults(World& world, const HouseAds& ads, Vector2 canvas) {
    world.setCanvasSize(canvas);
    const auto order = uiDrawOrder(world);
    std::vector<Rect> rects;
    for (const RectTransform* r : order) rects.push_back(r->screenRect());
    // A pointer-catching element over the whole canvas (a dim behind a dialog) shuts out
    // everything drawn before it: those controls cannot be reached while it shows.
    size_t first = 0;
    for (size_t i = 0; i < order.size(); ++i)
        if (catchesPointer(order[i]->gameObject()) && rects[i].x <= 0 && rects[i].y <= 0 &&
            rects[i].x + rects[i].width >= canvas.x && rects[i].y + rects[i].height >= canvas.y)
            first = i;

    std::vector<std::pair<const char*, Rect>> banners;
    if (ads.smallBanner()) banners.push_back({"the small banner", AdOverlay::smallBanner(&world, canvas)});
    if (ads.largeBanner()) banners.push_back({"the large banner", AdOverlay::largeBanner(&world, canvas)});
    // A screen with no room for a banner keeps it waiting: nothing is drawn.
    std::erase_if(banners, [](const auto& b) { return !(b.second.width > 0 && b.second.height > 0); });

    std::vector<std::string> faults;
    for (const auto& [name, banner] : banners)
        if (!inside(banner, canvas)) faults.push_back(std::string(name) + " leaves the screen " + describe(banner));
    for (size_t i = first; i < order.size(); ++i) {
        const Text* text = order[i]->gameObject().GetComponent<Text>();
        if (!text || text->text.empty() || rects[i].width <= 0 || rects[i].height <= 0) continue;
        for (const auto& [name, banner] : banners)
            if (overlap(rects[i], banner))
                faults.push_back("the text \"" + text->text + "\" of " + order[i]->gameObject().name + " " +
                                 describe(rects[i]) + " is under " + name);
    }
    for (size_t i = first; i < order.size(); ++i) {
        const GameObject& control = order[i]->gameObject();
        if (!isControl(control) || rects[i].width <= 0 || rects[i].height <= 0) continue;
        if (!inside(rects[i], canvas)) faults.push_back(control.name + " leaves the screen " + describe(rects[i]));
        // Over a dim, a control belongs to the dim's dialog or to a panel shown over it.
        if (first > 0 && !std::any_of(order.begin() + static_cast<std::ptrdiff_t>(first), order.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](const RectTransform* r) {
                                          const GameObject& o = r->gameObject();
                                          return o.GetComponent<Image>() && isAncestor(o, control);
                                      }))
            faults.push_back(control.name + " stands on " + order[first]->gameObject().name + " but is no part of it");
        // Drawn later is drawn over; a control's own parts and its own panel are its own.
        for (size_t j = i + 1; j < order.size(); ++j) {
            const GameObject& over = order[j]->gameObject();
            if (!catchesPointer(over) || isAncestor(control, over) || isAncestor(over, control)) continue;
            if (overlap(rects[i], rects[j]))
                faults.push_back(control.name + " " + describe(rects[i]) + " is under " + over.name + " " +
                                 describe(rects[j]));
        }
        for (const auto& [name, banner] : banners)
            if (overlap(rects[i], banner)) faults.push_back(control.name + " " + describe(rects[i]) + " is under " + name);
    }
    return faults;
}

class ScreenLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        registerAllClasses();
        std::string error;
        ASSERT_TRUE(library.open(fs::path(NEXTSTOP_ASSETS_DIR) / "scenes", error)) << error;
        library.install(world);
        auto owned = std::make_unique<HouseAds>(world.services().posted);
        ads = owned.get();
        world.services().ads = std::move(owned);
    }
    void TearDown() override { resetGlobalFlags(); }

    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world.loadNow(scene, &error)) << error;
        run(0.1f);
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) world.Frame(1.f / 60);
    }
    // The piece of interface of that name (a traffic car has its "Wheel" too).
    GameObject& find(const std::string& name) {
        for (auto& o : world.objects())
            if (o->name == name && o->GetComponent<RectTransform>()) return *o;
        ADD_FAILURE() << "no " << name;
        return *world.objects().front();
    }
    // As a click would; a frame after it for what it started.
    void press(const std::string& name) {
        auto* button = find(name).GetComponent<Button>();
        ASSERT_TRUE(button && button->press()) << name << " cannot be pressed";
        run(0.05f);
    }
    void show(const std::string& name, bool on) {
        find(name).SetActive(on);
        run(0.05f);
    }

    // The screen as it stands, at every shape.
    void check(const std::string& screen) {
        for (const WindowShape& shape : kShapes) {
            const CanvasTransform canvas =
                CanvasTransform::expand(static_cast<float>(shape.width), static_cast<float>(shape.height));
            for (const std::string& fault : layoutFaults(world, *ads, canvas.size))
                ADD_FAILURE() << screen << " at " << shape.name << ": " << fault;
        }
        world.setCanvasSize(RectTransform::kReferenceSize);
    }

    SceneLibrary library;
    World world;
    HouseAds* ads = nullptr;
};

TEST_F(ScreenLayoutTest, TheCanvasKeepsTheReferenceAndGrowsInTheLongDirection) {
    struct Case {
        int w, h;
        Vector2 size;
    };
    for (const Case& c : {Case{1280, 720, {1280, 720}}, Case{3840, 2160, {1280, 720}}, Case{1024, 768, {1280, 960}},
                          Case{2520, 1080, {1680, 720}}, Case{1920, 1200, {1280, 800}}, Case{1024, 600, {1280, 750}}}) {
        const CanvasTransform t = CanvasTransform::expand(static_cast<float>(c.w), static_cast<float>(c.h));
        EXPECT_NEAR(t.size.x, c.size.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(t.size.y, c.size.y, 1e-3) << c.w << "x" << c.h;
        const Vector2 corner = t.toWindow(t.size);
        EXPECT_NEAR(corner.x, static_cast<float>(c.w), 1e-2) << "the canvas reaches the window's corner";
        EXPECT_NEAR(corner.y, static_cast<float>(c.h), 1e-2);
    }
}

TEST_F(ScreenLayoutTest, AnchoredElementsFollowTheCanvasEdgesAndStretchedOnesFillIt) {
    load("Level1");
    world.setCanvasSize({1680, 720});
    const Rect music = find("MusicButton").GetComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(music.x + music.width, 1680 - 15) << "top right stays at the right edge";
    world.setCanvasSize({1280, 960});
    const Rect gas = find("GasPedal").GetComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(gas.y + gas.height, 960 - 25) << "the pedals stand on the bottom edge";
    const Rect pause = find("PausePanel").GetComponent<RectTransform>()->screenRect();
    EXPECT_EQ(pause, (Rect{0, 0, 1280, 960}));
}

// The check itself: a control under another, or under a banner, is reported.
TEST_F(ScreenLayoutTest, TheCheckFindsACoveredControl) {
    load("Level1");
    run(1);
    ASSERT_TRUE(layoutFaults(world, *ads, {1280, 720}).empty());
    auto* horn = find("Horn").GetComponent<RectTransform>();
    const Vector2 was = horn->anchoredPosition;
    horn->anchoredPosition = find("GasPedal").GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_FALSE(layoutFaults(world, *ads, {1280, 720}).empty()) << "the horn on the gas pedal";
    horn->anchoredPosition = {was.x, 30};
    EXPECT_FALSE(layoutFaults(world, *ads, {1280, 720}).empty()) << "the horn off the bottom edge";
    horn->anchoredPosition = was;
    world.setCanvasSize({1280, 720});
    ads->ShowSmallBanner();
    find("AdBannerSlot").GetComponent<RectTransform>()->anchoredPosition = {15, 12};
    EXPECT_FALSE(layoutFaults(world, *ads, {1280, 720}).empty()) << "the banner on the pause button";
    ads->HideSmallBanner();

    press("PauseButton");
    ASSERT_TRUE(layoutFaults(world, *ads, {1280, 720}).empty());
    const Rect title = find("PauseTitle").GetComponent<RectTransform>()->screenRect();
    auto* slot = find("AdLargeBannerSlot").GetComponent<RectTransform>();
    slot->anchorMin = slot->anchorMax = slot->pivot = {0, 0};
    slot->anchoredPosition = {title.x, title.y};
    EXPECT_FALSE(layoutFaults(world, *ads, {1280, 720}).empty()) << "the large banner on the pause panel's title";
}

TEST_F(ScreenLayoutTest, EveryFrontEndScreenAtEveryShape) {
    load("TruckSelection");
    run(5);  // the opening screen, then the main menu and its banner
    ASSERT_TRUE(find("MainPanel").activeInHierarchy());
    check("main menu");
    press("SettingsButton");
    check("controls");
    press("SettingsOptions");
    check("options");
    press("OptBack");
    press("SettingsBack");
    press("LanguageButton");
    check("language");
    press("LanguageClose");
    press("QuitButton");
    check("quit");
    press("NoButton");
    press("PlayButton");
    check("showroom");
    press("Bus1Button");
    check("showroom, a bus to buy");
    show("NotEnoughPoints", true);
    check("showroom, not enough points");
    show("NotEnoughPoints", false);
    press("Bus0Button");
    press("SelectButton");
    check("mode selection");
    press("CareerButton");
    check("level selection");
    show("ComingSoonMessage", true);
    check("level selection, coming soon");
    press("LevelBack");
}

TEST_F(ScreenLayoutTest, EveryLevelScreenAtEveryShape) {
    ads->ShowSmallBanner();  // as the menu left it
    load("Level1");
    run(1);
    check("driving, buttons");
    ControlSelection::steering = true;
    levelFail::wheelGui = true;
    run(0.1f);
    ASSERT_TRUE(find("Wheel").activeInHierarchy());
    check("driving, wheel");
    ControlSelection::steering = false;
    ControlSelection::tilt = true;
    run(0.1f);
    check("driving, tilt");
    ControlSelection::tilt = false;
    show("RewindButton", true);
    show("DeliveredNotice", true);
    check("driving, rewind offered, delivered");

    press("PauseButton");
    check("paused");
    press("PauseOptionsButton");
    check("options over the pause panel");
    press("OptBack");
    press("ResumeButton");
    press("SettingsButton");
    check("settings");
    press("SettingsBack");

    // The outcome panels, with what the game shows along with each.
    ads->HideSmallBanner();
    show("RespawnPanel", true);
    check("respawn offer");
    show("RespawnPanel", false);
    ads->ShowLargeBanner();
    show("FailPanel", true);
    check("failed");
    show("FailPanel", false);
    for (const char* panel : {"FinishPanel", "CompletePanel"}) {
        show(panel, true);
        show("PromoPanel", true);
        check(panel);
        show(panel, false);
        show("PromoPanel", false);
    }
}

}  // namespace
}  // namespace nextstop
