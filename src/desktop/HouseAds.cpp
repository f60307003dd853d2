#include "desktop/HouseAds.h"

#include <algorithm>
#include <utility>

namespace nextstop {

void HouseAds::request(AdRequest what, std::function<void()> onWatched) {
    switch (what) {
        case AdRequest::SmallBannerShow: smallBanner_ = true; break;
        case AdRequest::SmallBannerHide: smallBanner_ = false; break;
        case AdRequest::LargeBannerShow: largeBanner_ = true; break;
        case AdRequest::LargeBannerHide: largeBanner_ = false; break;
        case AdRequest::Interstitial:
        case AdRequest::Fullscreen:
            // Covering a playing video would cost the player a reward already half earned.
            if (cover_ != Cover::Video) cover_ = Cover::Interstitial;
            break;
        case AdRequest::RewardedVideo:
            // One video at a time: the one playing keeps its reward, and a second request's
            // reward is dropped, as a real network refuses a video while one is on screen.
            if (cover_ == Cover::Video) break;
            cover_ = Cover::Video;
            played_ = 0;
            reward_ = std::move(onWatched);
            break;
    }
}

float HouseAds::videoProgress() const {
    if (cover_ != Cover::Video) return 0;
    if (videoLength <= 0) return 1;
    return std::clamp(played_ / videoLength, 0.f, 1.f);
}

void HouseAds::advance(float unscaledDeltaTime) {
    if (cover_ != Cover::Video) return;
    played_ += std::max(unscaledDeltaTime, 0.f);
    if (played_ < videoLength) return;
    cover_ = Cover::None;
    played_ = 0;
    if (reward_) posted_.push_back(std::exchange(reward_, {}));
}

void HouseAds::close() {
    cover_ = Cover::None;
    played_ = 0;
    reward_ = {};
}

}  // namespace nextstop
