#include "desktop/HouseAds.h"

#include <algorithm>
#include <utility>

namespace nextstop {

void HouseAds::cover(Cover what) {
    cover_ = what;
    up_ = 0;
}

void HouseAds::request(AdRequest what, std::function<void()> onWatched) {
    switch (what) {
        case AdRequest::SmallBannerShow: smallBanner_ = true; break;
        case AdRequest::SmallBannerHide: smallBanner_ = false; break;
        case AdRequest::LargeBannerShow: largeBanner_ = true; break;
        case AdRequest::LargeBannerHide: largeBanner_ = false; break;
        case AdRequest::Interstitial:
        case AdRequest::Fullscreen:
            // Covering a playing video would cost the player a reward already half earned;
            // a card already up is the answer to this request too.
            if (cover_ != Cover::None || !admitFullScreen()) break;
            card_ = static_cast<Card>(cardsShown_++ % kCards);
            cover(Cover::Interstitial);
            break;
        case AdRequest::RewardedVideo:
            // One video at a time: the one playing keeps its reward, and a second request's
            // reward is dropped, as a real network refuses a video while one is on screen.
            if (cover_ == Cover::Video) break;
            cover(Cover::Video);
            reward_ = std::move(onWatched);
            break;
    }
}

float HouseAds::videoProgress() const {
    if (cover_ != Cover::Video) return 0;
    if (videoLength <= 0) return 1;
    return std::clamp(up_ / videoLength, 0.f, 1.f);
}

float HouseAds::closableIn() const { return cover_ == Cover::None ? 0.f : std::max(minimumShow - up_, 0.f); }

void HouseAds::advance(float unscaledDeltaTime) {
    if (cover_ == Cover::None) return;
    up_ += std::max(unscaledDeltaTime, 0.f);
    if (cover_ != Cover::Video || up_ < videoLength) return;
    cover(Cover::None);
    if (reward_) posted_.push_back(std::exchange(reward_, {}));
}

bool HouseAds::close() {
    if (cover_ == Cover::None || closableIn() > 0) return false;
    cover(Cover::None);
    reward_ = {};
    return true;
}

}  // namespace nextstop
