/*
 * Plays ads by hand through request(), advance() and close(), and checks which cover, card or
 * banner shows and when a reward is granted. A reward is not run by the ad itself but put into a
 * list, which the tests run as the frame loop would. Videos go by the seconds given to advance(),
 * while the gap between interstitials goes by Time::unscaledTime, which the tests move themselves.
 * Settings and Time are shared by the whole process, so both are reset around each test.
 */
#include "desktop/HouseAds.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Settings.h"
#include "platform/Time.h"

namespace nextstop {
namespace {

using Cover = HouseAds::Cover;

struct HouseAdsTest : testing::Test {
    void SetUp() override {
        Settings::clear();
        Time::Reset();
    }
    void TearDown() override {
        Settings::clear();
        Time::Reset();
    }
    // Declared before the ads, which add to this very list, so it is built first and destroyed
    // last.
    std::vector<std::function<void()>> posted;
    HouseAds ads{posted};
    int rewards = 0;
    std::function<void()> reward() {
        // Holds a pointer to the fixture, so it may only run while the test is alive.
        return [this] { ++rewards; };
    }
};

TEST_F(HouseAdsTest, RewardedVideoGrantsOnlyWhenRunToTheEnd) {
    // With 4 seconds, one second is a quarter, 3.9 still play and 4.1 are past the end.
    ads.videoLength = 4;
    ads.request(AdRequest::RewardedVideo, reward());
    ASSERT_EQ(ads.cover(), Cover::Video);
    EXPECT_FLOAT_EQ(ads.videoProgress(), 0);
    ads.advance(1);
    EXPECT_FLOAT_EQ(ads.videoProgress(), 0.25f);
    ads.advance(2.9f);
    EXPECT_EQ(ads.cover(), Cover::Video);
    EXPECT_TRUE(posted.empty());

    ads.advance(0.2f);
    EXPECT_EQ(ads.cover(), Cover::None);
    EXPECT_FLOAT_EQ(ads.videoProgress(), 0);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(rewards, 0) << "the reward waits for the frame loop";
    // Stands in for the frame loop; until this call the reward is only queued.
    posted.front()();
    EXPECT_EQ(rewards, 1);

    ads.advance(10);
    EXPECT_EQ(posted.size(), 1u) << "a finished video grants nothing more";
}

TEST_F(HouseAdsTest, ClosedVideoGrantsNothing) {
    ads.request(AdRequest::RewardedVideo, reward());
    // Nine tenths watched is not enough. The full length passed in after closing shows that a
    // closed video does not run on to its reward.
    ads.advance(ads.videoLength * 0.9f);
    ads.close();
    EXPECT_EQ(ads.cover(), Cover::None);
    ads.advance(ads.videoLength);
    EXPECT_TRUE(posted.empty());
}

TEST_F(HouseAdsTest, SecondVideoWhilePlayingKeepsTheFirst) {
    int second = 0;
    ads.request(AdRequest::RewardedVideo, reward());
    ads.advance(ads.videoLength / 2);
    // This request is dropped together with its reward, so running the list later grants only the
    // first one.
    ads.request(AdRequest::RewardedVideo, [&] { ++second; });
    EXPECT_FLOAT_EQ(ads.videoProgress(), 0.5f) << "the playing video did not restart";
    ads.request(AdRequest::Interstitial, {});
    EXPECT_EQ(ads.cover(), Cover::Video);
    ads.advance(ads.videoLength / 2);
    ASSERT_EQ(posted.size(), 1u);
    posted.front()();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(HouseAdsTest, VideoWithoutRewardPostsNothing) {
    // Calling an empty std::function throws, so nothing may be posted for the frame loop to run.
    ads.request(AdRequest::RewardedVideo, {});
    ads.advance(ads.videoLength);
    EXPECT_EQ(ads.cover(), Cover::None);
    EXPECT_TRUE(posted.empty());
}

TEST_F(HouseAdsTest, InterstitialsCoverUntilClosed) {
    for (AdRequest r : {AdRequest::Interstitial, AdRequest::Fullscreen}) {
        // Moves past the gap, or the second kind would be held back by the card of the first.
        Time::unscaledTime += InterstitialCap::gapSeconds();
        ads.request(r, reward());
        EXPECT_EQ(ads.cover(), Cover::Interstitial) << adRequestName(r);
        ads.advance(100);
        EXPECT_EQ(ads.cover(), Cover::Interstitial) << "only the player ends it";
        EXPECT_FLOAT_EQ(ads.videoProgress(), 0);
        EXPECT_TRUE(ads.close());
        EXPECT_EQ(ads.cover(), Cover::None);
    }
    // A reward handed in with an interstitial is not granted, even though the card was closed by
    // the player.
    EXPECT_TRUE(posted.empty());
}

// At most one card in the gap, the first at once; videos are not held back by it.
TEST_F(HouseAdsTest, InterstitialsShowOncePerGapAndVideosWhenever) {
    ASSERT_DOUBLE_EQ(InterstitialCap::gapSeconds(), 180) << "three minutes unless set";
    struct Step {
        double at;
        AdRequest what;
        Cover shows;
        int shown;
    };
    // The card at 0 holds back those at 30 and 179.5, and 180.5 is past the 180 seconds. A request
    // that was held back does not start the gap anew, or the one at 179.5 would block 180.5. The
    // card shown at 180.5 then blocks 181.
    const Step steps[] = {
        {0, AdRequest::Interstitial, Cover::Interstitial, 1},
        {30, AdRequest::Fullscreen, Cover::None, 1},
        {31, AdRequest::RewardedVideo, Cover::Video, 1},
        {179.5, AdRequest::Interstitial, Cover::None, 1},
        {180.5, AdRequest::Fullscreen, Cover::Interstitial, 2},
        {181, AdRequest::Fullscreen, Cover::None, 2},
    };
    for (const Step& step : steps) {
        Time::unscaledTime = step.at;
        ads.request(step.what, reward());
        EXPECT_EQ(ads.cover(), step.shows) << "at " << step.at;
        EXPECT_EQ(ads.fullScreenShown(), step.shown) << "at " << step.at;
        // Ends a video or takes a card past its minimum, so that close() clears it and the next
        // step starts with no cover.
        ads.advance(ads.videoLength);
        ads.close();
    }
    // The clock still stands at 181, half a second after the last card, so only the changed
    // setting lets this one show.
    Settings::set("interstitialMinutes", 0);
    ads.request(AdRequest::Interstitial, {});
    EXPECT_EQ(ads.cover(), Cover::Interstitial) << "no gap when the setting is 0";
}

TEST_F(HouseAdsTest, CoversCloseOnlyAfterTheirMinimum) {
    for (AdRequest r : {AdRequest::Interstitial, AdRequest::RewardedVideo}) {
        Time::unscaledTime += InterstitialCap::gapSeconds();
        ads.request(r, reward());
        // The countdown starts at the full minimum and reaches zero with the time given to
        // advance(); 0.1 is left after the first step, and the 0.2 after it stops at zero instead
        // of going below.
        EXPECT_FLOAT_EQ(ads.closableIn(), ads.minimumShow) << adRequestName(r);
        EXPECT_FALSE(ads.close());
        ads.advance(ads.minimumShow - 0.1f);
        EXPECT_NEAR(ads.closableIn(), 0.1f, 1e-4f);
        EXPECT_FALSE(ads.close()) << adRequestName(r);
        EXPECT_NE(ads.cover(), Cover::None);
        ads.advance(0.2f);
        EXPECT_FLOAT_EQ(ads.closableIn(), 0);
        EXPECT_TRUE(ads.close()) << adRequestName(r);
        EXPECT_EQ(ads.cover(), Cover::None);
    }
    EXPECT_TRUE(posted.empty()) << "a video closed early grants nothing";
}

TEST_F(HouseAdsTest, CardsTakeTheirTurn) {
    // Without a gap the four requests can follow one another with the clock standing still.
    Settings::set("interstitialMinutes", 0);
    using Card = HouseAds::Card;
    // Three cards in turn; the fourth request comes round to the first again.
    for (Card want : {Card::Showroom, Card::Career, Card::FreeDrive, Card::Showroom}) {
        ads.request(AdRequest::Interstitial, {});
        EXPECT_EQ(ads.card(), want);
        // close() refuses before the minimum has passed, and the card would stay up.
        ads.advance(ads.minimumShow);
        ads.close();
    }
}

TEST_F(HouseAdsTest, VideoReplacesAnInterstitial) {
    ads.request(AdRequest::Interstitial, {});
    ASSERT_EQ(ads.cover(), Cover::Interstitial);
    // The video takes over at once, without waiting for the card's minimum; the other way round a
    // playing video keeps its place.
    ads.request(AdRequest::RewardedVideo, reward());
    EXPECT_EQ(ads.cover(), Cover::Video);
    ads.advance(ads.videoLength);
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(HouseAdsTest, BannersToggleIndependently) {
    ads.request(AdRequest::SmallBannerShow, {});
    EXPECT_TRUE(ads.smallBanner());
    EXPECT_FALSE(ads.largeBanner());
    // Both banners are on between these two calls, so hiding the small one has to leave the large
    // one alone.
    ads.request(AdRequest::LargeBannerShow, {});
    ads.request(AdRequest::SmallBannerHide, {});
    EXPECT_FALSE(ads.smallBanner());
    EXPECT_TRUE(ads.largeBanner());
    EXPECT_EQ(ads.cover(), Cover::None);
    ads.request(AdRequest::LargeBannerHide, {});
    EXPECT_FALSE(ads.largeBanner());
}

}  // namespace
}  // namespace nextstop
