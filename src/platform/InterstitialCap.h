#pragma once
// How often a full-screen advert may show: at most once in the setting
// "interstitialMinutes" (3 when unset, none when 0) of play, the way a good network paces a
// game's interstitials. A request inside the gap still counts as a request; it is answered
// as a network with nothing to show answers, and the game goes on.

namespace nextstop {

class InterstitialCap {
public:
    // A full-screen advert asked for at `now`, seconds of play (the unscaled clock, which a
    // covering advert holds): whether it shows. One that shows starts the gap.
    bool admit(double now);
    int shown() const { return shown_; }

    static double gapSeconds();

private:
    int shown_ = 0;
    double last_ = 0;
};

}  // namespace nextstop
