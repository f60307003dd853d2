#pragma once
// The desktop's advertising: our own house ads, drawn over the game. A small banner strip and
// a large banner come and go on request. An interstitial (also the "fullscreen" request)
// shows one of the house cards, at most once in the cap's gap (InterstitialCap); a request
// inside the gap shows nothing. A rewarded video shows whenever asked, since the player
// asked for it, and plays for a few seconds with a progress bar. Either cover can be closed
// once it has been up for `minimumShow` seconds; only a video that ran to its end grants the
// reward, and it does so on the main thread at the next frame. One cover at a time: a video
// replaces an interstitial, but nothing replaces a playing video (a second video's reward is
// dropped, an interstitial is skipped). While a cover is up the pointer belongs to it, not
// to the game's interface, and the game waits behind it (CoverHold).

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
    // The house cards, taken in turn, one for each interstitial shown.
    enum class Card { Showroom, Career, FreeDrive };
    static constexpr int kCards = 3;

    bool smallBanner() const { return smallBanner_; }
    bool largeBanner() const { return largeBanner_; }
    Cover cover() const { return cover_; }
    Card card() const { return card_; }
    // 0..1 of the video played; 0 when none plays.
    float videoProgress() const;
    // Seconds before the cover up may be closed; 0 when it may be, or none is up.
    float closableIn() const;

    // Real seconds passed: the covers run on, whatever the game's time scale.
    void advance(float unscaledDeltaTime);
    // The player closes the cover (a click, Escape, the controller's B): ends an interstitial,
    // ends a video without reward. False, and nothing changes, before `minimumShow`.
    bool close();

    float videoLength = 5.f;  // seconds
    float minimumShow = 2.f;  // seconds

private:
    void cover(Cover what);

    std::vector<std::function<void()>>& posted_;
    bool smallBanner_ = false;
    bool largeBanner_ = false;
    Cover cover_ = Cover::None;
    Card card_ = Card::Showroom;
    int cardsShown_ = 0;
    float up_ = 0;  // seconds the cover has been up
    std::function<void()> reward_;
};

}  // namespace nextstop
