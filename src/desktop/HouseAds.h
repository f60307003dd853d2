#pragma once
// The desktop's advertising: our own house ads, drawn over the game. A small banner strip and
// a large banner come and go on request; an interstitial (also the "fullscreen" request)
// covers the screen until its close button is pressed; a rewarded video plays for a few
// seconds with a progress bar and can be closed early. Only a video that ran to its end
// grants the reward, and it does so on the main thread at the next frame. One cover at a
// time: a video replaces an interstitial, but nothing replaces a playing video (a second
// video's reward is dropped, an interstitial is skipped). While a covering overlay is up the
// pointer belongs to it, not to the game's interface, and the game waits behind it
// (CoverHold).

#include <functional>
#include <vector>

#include "platform/Services.h"

namespace nextstop {

class HouseAds final : public Ads {
public:
    // Completions are handed to `posted` (the world's Services::posted), which the frame loop
    // runs at the start of the next frame.
    explicit HouseAds(std::vector<std::function<void()>>& posted) : posted_(posted) {}

    void request(AdRequest what, std::function<void()> onWatched) override;

    enum class Cover { None, Interstitial, Video };
    bool smallBanner() const { return smallBanner_; }
    bool largeBanner() const { return largeBanner_; }
    Cover cover() const { return cover_; }
    // 0..1 of the video played; 0 when none plays.
    float videoProgress() const;

    // Real seconds passed: the video plays on, whatever the game's time scale.
    void advance(float unscaledDeltaTime);
    // The covering overlay's close button: ends an interstitial; ends a video without reward.
    void close();

    float videoLength = 5.f;  // seconds

private:
    std::vector<std::function<void()>>& posted_;
    bool smallBanner_ = false;
    bool largeBanner_ = false;
    Cover cover_ = Cover::None;
    float played_ = 0;
    std::function<void()> reward_;
};

}  // namespace nextstop
