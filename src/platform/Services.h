#pragma once
// The outside services the game talks to, fire and forget: advertising, analytics, the
// system browser, network reachability and the app itself. Headless worlds use the
// recording versions below, which the console reads; the window build brings its own.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/InterstitialCap.h"

namespace nextstop {

enum class AdRequest {
    SmallBannerShow, SmallBannerHide, LargeBannerShow, LargeBannerHide,
    Interstitial, Fullscreen, RewardedVideo
};
// "small_banner_show", ... as the console prints them.
const char* adRequestName(AdRequest r);

class Ads {
public:
    virtual ~Ads() = default;
    // `onWatched` runs later, on the main thread, only if a rewarded video is watched to its end.
    virtual void request(AdRequest what, std::function<void()> onWatched = {}) = 0;

    void ShowSmallBanner() { request(AdRequest::SmallBannerShow); }
    void HideSmallBanner() { request(AdRequest::SmallBannerHide); }
    void ShowLargeBanner() { request(AdRequest::LargeBannerShow); }
    void HideLargeBanner() { request(AdRequest::LargeBannerHide); }
    void ShowInterstitial() { request(AdRequest::Interstitial); }
    void ShowFullscreen() { request(AdRequest::Fullscreen); }
    void ShowRewardedVideo(std::function<void()> onWatched) {
        request(AdRequest::RewardedVideo, std::move(onWatched));
    }

    // Interstitials and full-screen adverts that were shown, not only asked for.
    int fullScreenShown() const { return cap_.shown(); }

protected:
    // Whether a full-screen advert asked for now shows (InterstitialCap).
    bool admitFullScreen();

private:
    InterstitialCap cap_;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    // `name` is one of game_start, level_start, level_complete, level_fail, level_quit.
    virtual void record(const std::string& name, const std::string& argument) = 0;

    void GameStart() { record("game_start", ""); }
    void LevelStart(int level) { record("level_start", std::to_string(level)); }
    void LevelStart(const std::string& scene) { record("level_start", scene); }
    void LevelComplete(int level) { record("level_complete", std::to_string(level)); }
    void LevelFail(int level) { record("level_fail", std::to_string(level)); }
    void LevelQuit(int level) { record("level_quit", std::to_string(level)); }
};

class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const std::string& address) = 0;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    virtual ~Network() = default;
    virtual NetworkReachability reachability() const = 0;
};

struct WindowMode {
    int width = 0, height = 0;
    bool operator==(const WindowMode&) const = default;
};

// What the options offer of the machine: the display's window sizes, largest first, and the
// names of the game controllers connected.
class Display {
public:
    virtual ~Display() = default;
    virtual std::vector<WindowMode> windowSizes() const = 0;
    virtual std::vector<std::string> controllers() const = 0;
};

// --- recording versions ------------------------------------------------------------------

struct AdRecord {
    AdRequest what;
};
enum class VideoOutcome { Watched, Skipped, NoneReady };

// Records every request; a full-screen advert counts as shown within the cap, as the
// window's adverts would show it.
class RecordingAds final : public Ads {
public:
    void request(AdRequest what, std::function<void()> onWatched) override;
    std::vector<AdRequest> take();
    VideoOutcome videoOutcome = VideoOutcome::Watched;

private:
    std::vector<AdRequest> requests_;
};

struct AnalyticsEvent {
    std::string name, argument;
};

class RecordingAnalytics final : public Analytics {
public:
    void record(const std::string& name, const std::string& argument) override {
        events_.push_back({name, argument});
    }
    std::vector<AnalyticsEvent> take() { return std::exchange(events_, {}); }

private:
    std::vector<AnalyticsEvent> events_;
};

class RecordingBrowser final : public Browser {
public:
    void open(const std::string& address) override { opened_.push_back(address); }
    std::vector<std::string> take() { return std::exchange(opened_, {}); }

private:
    std::vector<std::string> opened_;
};

class FixedNetwork final : public Network {
public:
    NetworkReachability reachability() const override { return value; }
    NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork;
};

// Headless: no display, no controllers unless a test gives some.
class FixedDisplay final : public Display {
public:
    std::vector<WindowMode> windowSizes() const override { return sizes; }
    std::vector<std::string> controllers() const override { return pads; }
    std::vector<WindowMode> sizes;
    std::vector<std::string> pads;
};

struct Services {
    Services();  // all recording versions
    std::unique_ptr<Ads> ads;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Browser> browser;
    std::unique_ptr<Network> network;
    std::unique_ptr<Display> display;
    bool quitRequested = false;
    // Completions that arrive from outside (a watched video) run at the next frame's start.
    std::vector<std::function<void()>> posted;
};

// Game code's view of the current world's services.
struct Advertising {
    static Ads& get();
};
struct GameAnalytics {
    static Analytics& get();
};
struct Application {
    // Hands an http(s) address to the system browser; anything else is refused and logged.
    static void OpenURL(const std::string& address);
    static NetworkReachability internetReachability();
    // The app's own store identifier: the setting "storeIdentifier".
    static std::string identifier();
    static void Quit();
};

}  // namespace nextstop
