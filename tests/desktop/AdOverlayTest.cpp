#include "desktop/AdOverlay.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/GlTestContext.h"
#include "frontend/TextTable.h"
#include "platform/AdSlot.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/World.h"

namespace nextstop {
namespace {

using gltest::kClear;
using gltest::Pixels;

class AdOverlayTest : public gltest::GlTest {
protected:
    Pixels frame() {
        beginFrame();
        AdOverlay::draw(ads, canvas());
        return endFrame();
    }
    std::vector<std::function<void()>> posted;
    HouseAds ads{posted};
};

TEST_F(AdOverlayTest, NothingShowsWithoutAds) {
    const Pixels p = frame();
    for (Vector2 at : {Vector2{640, 360}, Vector2{640, 700}, Vector2{640, 100}}) EXPECT_EQ(p.atCanvas(canvas(), at), kClear);
    EXPECT_FALSE(AdOverlay::release(ads)) << "no cover: the game's pointer";
}

TEST_F(AdOverlayTest, BannersTakeTheBottomCentreAndTheTopCentreOnly) {
    ads.ShowSmallBanner();
    Pixels p = frame();
    EXPECT_NE(p.atCanvas(canvas(), {640, 700}), kClear);
    EXPECT_EQ(p.atCanvas(canvas(), {20, 700}), kClear) << "the corners are the controls'";
    EXPECT_EQ(p.atCanvas(canvas(), {1260, 700}), kClear);
    EXPECT_EQ(p.atCanvas(canvas(), {640, 150}), kClear);
    EXPECT_EQ(p.atCanvas(canvas(), {640, 600}), kClear);

    ads.HideSmallBanner();
    ads.ShowLargeBanner();
    p = frame();
    EXPECT_NE(p.atCanvas(canvas(), {400, 50}), kClear);
    EXPECT_EQ(p.atCanvas(canvas(), {640, 700}), kClear);
    EXPECT_EQ(p.atCanvas(canvas(), {640, 500}), kClear);
    EXPECT_FALSE(AdOverlay::release(ads)) << "banners do not take the pointer";
}

TEST_F(AdOverlayTest, InterstitialCoversTheScreenAndAClickAnywhereClosesItAfterItsMinimum) {
    ads.ShowInterstitial();
    const Pixels p = frame();
    const gltest::Rgba cover = p.atCanvas(canvas(), {40, 40});
    EXPECT_NE(cover, kClear);
    EXPECT_EQ(p.atCanvas(canvas(), {1240, 680}), cover);

    EXPECT_TRUE(AdOverlay::release(ads)) << "the tap belongs to the ad";
    EXPECT_EQ(ads.cover(), HouseAds::Cover::Interstitial) << "too soon to close";
    ads.advance(ads.minimumShow);
    EXPECT_TRUE(AdOverlay::release(ads));
    EXPECT_EQ(ads.cover(), HouseAds::Cover::None);
    EXPECT_EQ(frame().atCanvas(canvas(), {40, 40}), kClear);
}

TEST_F(AdOverlayTest, VideoProgressBarFillsAsItPlaysAndCloseEndsItWithoutReward) {
    bool rewarded = false;
    ads.ShowRewardedVideo([&] { rewarded = true; });
    const Vector2 early{300, 600}, late{980, 600};  // along the bar
    Pixels p = frame();
    const gltest::Rgba empty = p.atCanvas(canvas(), early);
    EXPECT_EQ(p.atCanvas(canvas(), late), empty);

    ads.advance(ads.videoLength * 0.5f);
    p = frame();
    const gltest::Rgba played = p.atCanvas(canvas(), early);
    EXPECT_NE(played, empty);
    EXPECT_EQ(p.atCanvas(canvas(), late), empty);

    EXPECT_TRUE(AdOverlay::release(ads));
    EXPECT_EQ(ads.cover(), HouseAds::Cover::None);
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(rewarded);
}

// The ads' words come from the shipped text table: every row they name is there.
TEST_F(AdOverlayTest, EveryTextOfTheAdsHasItsRow) {
    std::string error;
    ASSERT_TRUE(TextTable::load(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes" / "strings", error)) << error;
    Log::Reset();
    ads.ShowSmallBanner();
    ads.ShowLargeBanner();
    frame();
    Settings::set("interstitialMinutes", 0);
    for (int card = 0; card < HouseAds::kCards; ++card) {
        ads.ShowInterstitial();
        frame();  // the countdown
        ads.advance(ads.minimumShow);
        frame();  // how to close
        ads.close();
    }
    Settings::clear();
    ads.ShowRewardedVideo([] {});
    frame();
    ads.advance(ads.minimumShow);
    frame();
    for (const std::string& line : Log::Take()) EXPECT_EQ(line.find("text table: no text"), std::string::npos) << line;
    TextTable::clear();
}

// The screen on top says where a banner goes: the HUD's slot, until a panel with no room for
// one opens over it, and the HUD's again once it closes.
TEST(AdSlotChoice, ThePanelOnTopDecidesAndAnEmptySlotKeepsTheBannerWaiting) {
    World world;
    auto slot = [&](const char* name, Rect r, GameObject* parent) {
        GameObject* o = world.CreateGameObject(name, parent);
        auto* t = o->AddComponent<RectTransform>();
        t->anchorMin = t->anchorMax = t->pivot = {0, 0};
        t->anchoredPosition = {r.x, r.y};
        t->sizeDelta = {r.width, r.height};
        o->AddComponent<AdSlot>()->large = true;
        return o;
    };
    slot("HudSlot", {900, 300, 300, 95}, nullptr);
    GameObject* panel = world.CreateGameObject("Panel");
    slot("PanelSlot", {0, 0, 0, 0}, panel);
    const Vector2 canvas{1280, 720};
    EXPECT_EQ(AdOverlay::largeBanner(&world, canvas).width, 0) << "the panel has no room";
    panel->SetActive(false);
    const Rect r = AdOverlay::largeBanner(&world, canvas);
    EXPECT_EQ(r.x, 900);
    EXPECT_EQ(r.width, 300);
}

}  // namespace
}  // namespace nextstop
