#include "desktop/HouseAds.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace nextstop {
namespace {

using Cover = HouseAds::Cover;

struct HouseAdsTest : testing::Test {
    std::vector<std::function<void()>> posted;
    HouseAds ads{posted};
    int rewards = 0;
    std::function<void()> reward() {
        return [this] { ++rewards; };
    }
};

TEST_F(HouseAdsTest, RewardedVideoGrantsOnlyWhenRunToTheEnd) {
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
    posted.front()();
    EXPECT_EQ(rewards, 1);

    ads.advance(10);
    EXPECT_EQ(posted.size(), 1u) << "a finished video grants nothing more";
}

TEST_F(HouseAdsTest, ClosedVideoGrantsNothing) {
    ads.request(AdRequest::RewardedVideo, reward());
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
    ads.request(AdRequest::RewardedVideo, {});
    ads.advance(ads.videoLength);
    EXPECT_EQ(ads.cover(), Cover::None);
    EXPECT_TRUE(posted.empty());
}

TEST_F(HouseAdsTest, InterstitialsCoverUntilClosed) {
    for (AdRequest r : {AdRequest::Interstitial, AdRequest::Fullscreen}) {
        ads.request(r, reward());
        EXPECT_EQ(ads.cover(), Cover::Interstitial) << adRequestName(r);
        ads.advance(100);
        EXPECT_EQ(ads.cover(), Cover::Interstitial) << "only the close button ends it";
        EXPECT_FLOAT_EQ(ads.videoProgress(), 0);
        ads.close();
        EXPECT_EQ(ads.cover(), Cover::None);
    }
    EXPECT_TRUE(posted.empty());
}

TEST_F(HouseAdsTest, VideoReplacesAnInterstitial) {
    ads.request(AdRequest::Interstitial, {});
    ads.request(AdRequest::RewardedVideo, reward());
    EXPECT_EQ(ads.cover(), Cover::Video);
    ads.advance(ads.videoLength);
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(HouseAdsTest, BannersToggleIndependently) {
    ads.request(AdRequest::SmallBannerShow, {});
    EXPECT_TRUE(ads.smallBanner());
    EXPECT_FALSE(ads.largeBanner());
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
