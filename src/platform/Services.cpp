#include "platform/Services.h"

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

const char* adRequestName(AdRequest r) {
    switch (r) {
        case AdRequest::SmallBannerShow: return "small_banner_show";
        case AdRequest::SmallBannerHide: return "small_banner_hide";
        case AdRequest::LargeBannerShow: return "large_banner_show";
        case AdRequest::LargeBannerHide: return "large_banner_hide";
        case AdRequest::Interstitial: return "interstitial";
        case AdRequest::Fullscreen: return "fullscreen";
        case AdRequest::RewardedVideo: return "rewarded_video";
    }
    return "unknown";
}

// Unscaled time keeps the cap independent of the game's time scale.
bool Ads::admitFullScreen() { return cap_.admit(Time::unscaledTime); }

void RecordingAds::request(AdRequest what, std::function<void()> onWatched) {
    // The request is made whatever comes of it; only a watched video calls back.
    requests_.push_back(what);
    // The answer is ignored because the request is already recorded; the call is made for its
    // effect on the cap.
    if (what == AdRequest::Interstitial || what == AdRequest::Fullscreen) admitFullScreen();
    // The callback is queued on the world's services rather than run inside this call. With no
    // current world it is dropped.
    if (what == AdRequest::RewardedVideo && videoOutcome == VideoOutcome::Watched && onWatched)
        if (auto* w = World::currentOrNull()) w->services().posted.push_back(std::move(onWatched));
}

// Leaves the list empty, so a request is handed out only once.
std::vector<AdRequest> RecordingAds::take() { return std::exchange(requests_, {}); }

Services::Services()
    : ads(std::make_unique<RecordingAds>()),
      analytics(std::make_unique<RecordingAnalytics>()),
      browser(std::make_unique<RecordingBrowser>()),
      network(std::make_unique<FixedNetwork>()),
      display(std::make_unique<FixedDisplay>()) {}

Ads& Advertising::get() { return *World::current().services().ads; }
Analytics& GameAnalytics::get() { return *World::current().services().analytics; }

void Application::OpenURL(const std::string& address) {
    // Searching from position 0 backwards can match only at the very start, and case matters.
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
        Log::Warning("refused to open a non-web address: " + address);
        return;
    }
    World::current().services().browser->open(address);
}

NetworkReachability Application::internetReachability() {
    return World::current().services().network->reachability();
}

std::string Application::identifier() { return Settings::text("storeIdentifier"); }

// Only raises a flag, so the caller carries on running after this returns.
void Application::Quit() { World::current().services().quitRequested = true; }

}  // namespace nextstop
