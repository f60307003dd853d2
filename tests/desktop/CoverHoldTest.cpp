/*
 * Steps a loaded level by hand while a house ad covers it, and checks that CoverHold keeps the
 * world still until the cover is gone. passes() stands for the window loop's frames, and send()
 * hands an event to the InputMapper only when reachesGame lets it through. The tests that hold the
 * world take a Moment once the cover is up, run passes under it and compare with a second one. The
 * last test plays press, release and press again around an interstitial, once each for key, mouse
 * and finger.
 */
#include "desktop/CoverHold.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "desktop/HouseAds.h"
#include "desktop/InputMapper.h"
#include "level/GuiManagerFixture.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace nextstop::testing {
namespace {

using Cover = HouseAds::Cover;

// The fixture's Level1 with the window's house ads in place of the recording ones, and the
// window loop's passes driven by hand through CoverHold.
class CoverHoldTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        load("Level1");
        auto owned = std::make_unique<HouseAds>(world->services().posted);
        // The raw pointer is taken before ownership moves into the world's services, which from
        // then on own the ads. hold comes last because it is built on the world, the ads and the
        // mapper.
        houseAds = owned.get();
        world->services().ads = std::move(owned);
        hold = std::make_unique<CoverHold>(*world, *houseAds, mapper);
    }

    void passes(int n) {
        for (int i = 0; i < n; ++i) hold->frame(kFrame);
    }
    // As the window loop hands a polled event on.
    void send(const SDL_Event& e) {
        if (hold->reachesGame(e)) mapper.handle(e, world->input(), CanvasTransform::expand(1280, 720), 1280, 720);
    }

    GameObject& bus() { return *hud().trucks[hud().currentIndex]; }
    float bar() { return object("FillBar").GetComponent<Image>()->fillAmount; }
    std::string timer() { return object("TimerText").GetComponent<Text>()->text; }

    // What the world shows of its progress.
    struct Moment {
        double time, unscaledTime;
        long long frames;
        float bar, busHeight;
        std::string timer;
        bool respawnOffer, failPanel;
        // Exact, floats too, so one frame's progress under a cover is enough to fail.
        bool operator==(const Moment&) const = default;
        friend void PrintTo(const Moment& m, std::ostream* os) {
            *os << "time " << m.time << ", unscaled " << m.unscaledTime << ", frame " << m.frames << ", bar "
                << m.bar << ", bus height " << m.busHeight << ", timer " << m.timer << ", respawn offer "
                << m.respawnOffer << ", fail panel " << m.failPanel;
        }
    };
    Moment now() {
        return {Time::time, Time::unscaledTime, Time::frameCount, bar(), bus().position().y, timer(),
                active("RespawnPanel"), active("FailPanel")};
    }

    InputMapper mapper;
    HouseAds* houseAds = nullptr;
    // Declared last and so destroyed first, before the mapper it was built on.
    std::unique_ptr<CoverHold> hold;
};

// Pressed with less of the bar left than the video lasts, the respawn used to come too late:
// the bar filled behind the video and the fail panel had opened by the time the bus came back.
TEST_F(CoverHoldTest, RewardedVideoHoldsTheRespawnBarAndTheRewardLandsAtTheNextFrame) {
    bus().setPosition({40, 1, 0});
    passes(60);
    ASSERT_TRUE(active("RespawnPanel"));
    object("FillBar").GetComponent<Image>()->fillAmount = 0.9f;
    hud().Respwan();
    ASSERT_EQ(houseAds->cover(), Cover::Video);
    const Moment covered = now();

    int shown = 0;
    // The cap turns a video that never ends into failed checks below instead of an endless loop.
    while (houseAds->cover() == Cover::Video && shown < 600) {
        hold->frame(kFrame);
        ++shown;
    }
    EXPECT_GT(shown * kFrame, houseAds->videoLength - 0.05f) << "the video plays in real time";
    EXPECT_EQ(now(), covered) << "bar, clocks, countdown and panels as the video found them";

    // The pass that ended the video has left the world alone; this one is the first to step it,
    // and the reward lands in it.
    hold->frame(kFrame);
    EXPECT_NEAR(bus().position().z, object("Start0").position().z, 0.05f);
    EXPECT_FALSE(bus().GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(active("RespawnPanel"));
    EXPECT_FALSE(active("FailPanel"));
    EXPECT_EQ(bar(), 0.f);
    EXPECT_NEAR(Time::unscaledTime, covered.unscaledTime + kFrame, 1e-6) << "no real time jumps into play";
}

TEST_F(CoverHoldTest, InterstitialHoldsTheWorldUntilClosed) {
    bus().setPosition({0, 6, 0});  // falling: physics visibly moves it
    passes(2);
    houseAds->ShowInterstitial();
    const Moment covered = now();
    // No close is asked for, so the cover stays up through all 600 passes. Once it is closed, time
    // must go on by 10 frames, not 610.
    passes(600);
    EXPECT_EQ(houseAds->cover(), Cover::Interstitial);
    EXPECT_EQ(now(), covered);

    EXPECT_TRUE(houseAds->close());
    passes(10);
    EXPECT_NEAR(Time::time, covered.time + 10 * kFrame, 1e-6);
    EXPECT_LT(bus().position().y, covered.busHeight) << "the fall goes on";
}

SDL_Event keyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}
SDL_Event mouseEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 1100;
    e.button.y = 600;
    return e;
}
SDL_Event fingerEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.8 of 1280 by 720 is 1024, 576.
    e.tfinger.x = 0.8f;
    e.tfinger.y = 0.8f;
    return e;
}

struct Hand {
    const char* name;
    SDL_Event press, release;
    std::function<bool(const InputState&)> down;  // as the game sees it
};

Hand hands[] = {
    {"Key", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP), keyEvent(SDL_KEYUP, SDL_SCANCODE_UP),
     [](const InputState& in) { return in.held(Key::Up); }},
    {"Mouse", mouseEvent(SDL_MOUSEBUTTONDOWN), mouseEvent(SDL_MOUSEBUTTONUP),
     [](const InputState& in) { return in.pointerDown; }},
    {"Finger", fingerEvent(SDL_FINGERDOWN), fingerEvent(SDL_FINGERUP),
     [](const InputState& in) {
         // An ended touch can still be in the list and counts as let go.
         for (const Touch& t : in.touches)
             if (t.phase != Touch::Phase::Ended) return true;
         return false;
     }},
};

void PrintTo(const Hand& h, std::ostream* os) { *os << h.name; }

// WithParamInterface alone, since the fixture already brings in testing::Test and TestWithParam
// would add a second one.
class CoverHoldHands : public CoverHoldTest, public ::testing::WithParamInterface<Hand> {};

// Held when the cover came, let go and pressed again under it: the game sees it let go.
TEST_P(CoverHoldHands, OnlyTheLettingGoUnderACoverReachesTheGame) {
    send(GetParam().press);
    passes(1);
    ASSERT_TRUE(GetParam().down(world->input()));
    houseAds->ShowInterstitial();
    passes(1);
    send(GetParam().release);
    passes(1);
    send(GetParam().press);
    // The cast drops the part frame and the extra pass makes up for it: the cover has been up for
    // at least minimumShow when close() is asked.
    passes(static_cast<int>(houseAds->minimumShow / kFrame) + 1);
    ASSERT_TRUE(houseAds->close());
    passes(2);
    // Down would mean that the release was swallowed or that the second press got through.
    EXPECT_FALSE(GetParam().down(world->input()));
}

INSTANTIATE_TEST_SUITE_P(Hands, CoverHoldHands, ::testing::ValuesIn(hands),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nextstop::testing
