#include "frontend/CustomAds.h"

#include <ostream>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "frontend/MainMenu.h"
#include "platform/Button.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace nextstop::testing {
namespace {

using Strings = std::vector<std::string>;

// A promotion panel made in the empty scene, so that no menu opens or closes it: two sets of
// two promotional objects, each with a tween. The designer left every element 1 shown and
// every element 0 hidden, the opposite of where the animation begins.
class PromotionPanel : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        load("Street");
        panel = world->CreateGameObject("Promo");
        panel->SetActive(false);
        for (int set = 0; set < 2; ++set)
            for (int i = 0; i < 2; ++i) {
                GameObject* o = world->CreateGameObject(name(set, i), panel);
                o->AddComponent<Tween>();
                o->SetActive(i == 1);
                items[set][i] = o;
            }
        auto* ads = panel->AddComponent<CustomAds>();
        ads->adsSet1 = {items[0][0], items[0][1]};
        ads->adsSet2 = {items[1][0], items[1][1]};
    }
    static std::string name(int set, int i) { return std::string(set == 0 ? "A" : "B") + std::to_string(i); }

    // 0 or 1 when both sets show that element and hide the other; -1 for anything else.
    int phase() {
        for (int shown = 0; shown < 2; ++shown) {
            bool all = true;
            for (int set = 0; set < 2; ++set)
                all = all && items[set][shown]->activeSelf() && !items[set][1 - shown]->activeSelf();
            if (all) return shown;
        }
        return -1;
    }
    Tween& tween(int set, int i) { return *items[set][i]->GetComponent<Tween>(); }
    // The shown elements' tweens have just started again; the hidden ones' have not.
    void expectFreshTweens(int shown) {
        for (int set = 0; set < 2; ++set) {
            EXPECT_TRUE(tween(set, shown).playing()) << name(set, shown);
            EXPECT_LT(tween(set, shown).elapsed(), 0.1f) << name(set, shown);
        }
    }

    GameObject* panel = nullptr;
    GameObject* items[2][2] = {};
};

TEST_F(PromotionPanel, OpensOnElementsZeroWithTheirTweensRestarted) {
    panel->SetActive(true);
    EXPECT_EQ(phase(), 0);
    expectFreshTweens(0);
    EXPECT_FALSE(tween(0, 1).playing());
    EXPECT_FALSE(tween(1, 1).playing());
}

// The waits are in real time: the same at time scale 1 and 0.
class PromotionAlternates : public PromotionPanel, public ::testing::WithParamInterface<float> {};

TEST_P(PromotionAlternates, EveryTwoSecondsOfRealTime) {
    Time::timeScale = GetParam();
    panel->SetActive(true);
    struct Sample {
        double at;
        int phase;
        bool justSwitched;
    };
    const Sample samples[] = {{1.9, 0, false}, {2.05, 1, true}, {3.9, 1, false},
                              {4.05, 0, true}, {5.9, 0, false}, {6.05, 1, true}};
    double now = 0;
    for (const Sample& s : samples) {
        runSeconds(s.at - now);
        now = s.at;
        SCOPED_TRACE("at " + std::to_string(s.at) + " s");
        EXPECT_EQ(phase(), s.phase);
        if (s.justSwitched) expectFreshTweens(s.phase);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PromotionAlternates, ::testing::Values(1.f, 0.f),
                         [](const auto& info) { return info.param == 0.f ? "Standing" : "Running"; });

// Closed part-way through either phase, the panel opens again on elements 0 with a full 2 s.
class PromotionReopens : public PromotionPanel, public ::testing::WithParamInterface<double> {};

TEST_P(PromotionReopens, StartingOverAtElementsZero) {
    panel->SetActive(true);
    runSeconds(GetParam());
    int left = phase();
    panel->SetActive(false);
    runSeconds(3);
    EXPECT_EQ(phase(), left) << "a closed panel stands as it was left";
    panel->SetActive(true);
    EXPECT_EQ(phase(), 0);
    expectFreshTweens(0);
    runSeconds(1.9);
    EXPECT_EQ(phase(), 0);
    runSeconds(0.2);
    EXPECT_EQ(phase(), 1);
}

INSTANTIATE_TEST_SUITE_P(ClosedAt, PromotionReopens, ::testing::Values(1.0, 2.5),
                         [](const auto& info) { return info.param < 2 ? "PhaseZero" : "PhaseOne"; });

// --- the four promotion buttons of the front end's panel -----------------------------------------

struct LinkCase {
    int button;
    NetworkReachability network;
    bool opens;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << "button " << c.button << (c.opens ? ", network" : ", no network");
}

class PromotionButtons : public FrontEndFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PromotionButtons, OpenTheirStorePageOnlyWithANetwork) {
    const LinkCase& c = GetParam();
    std::string address = "https://play.example.org/store/apps/details?id=promo" + std::to_string(c.button);
    Settings::set("promotionAddress" + std::to_string(c.button), address);
    load();
    object("PromoPanel").SetActive(true);
    setNetwork(c.network);
    std::string button = "PromoButton" + std::to_string(c.button);
    ASSERT_TRUE(object(button).GetComponent<Button>()->press()) << button;
    EXPECT_EQ(opened(), c.opens ? Strings{address} : Strings{});
    // Unlike the menu's links, no warning.
    EXPECT_FALSE(object("WarningImg").activeSelf());
    EXPECT_FALSE(object("FrontEnd").GetComponent<MainMenu>()->IsInvoking());
}

std::vector<LinkCase> linkCases() {
    std::vector<LinkCase> out;
    for (int n = 1; n <= 4; ++n) {
        out.push_back({n, NetworkReachability::ReachableViaLocalAreaNetwork, true});
        out.push_back({n, NetworkReachability::ReachableViaCarrierDataNetwork, true});
        out.push_back({n, NetworkReachability::NotReachable, false});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Links, PromotionButtons, ::testing::ValuesIn(linkCases()), [](const auto& info) {
    const char* network = info.param.network == NetworkReachability::NotReachable                 ? "NoNetwork"
                          : info.param.network == NetworkReachability::ReachableViaCarrierDataNetwork ? "Carrier"
                                                                                                    : "Local";
    return "Button" + std::to_string(info.param.button) + network;
});

using PromotionLinks = FrontEndFixture;

// Each button has its own address: pressed in turn they open the four, in order.
TEST_F(PromotionLinks, EachOpensItsOwnShippedAddress) {
    load();
    object("PromoPanel").SetActive(true);
    Strings expected;
    for (int n = 1; n <= 4; ++n) {
        object("PromoButton" + std::to_string(n)).GetComponent<Button>()->press();
        expected.push_back(Settings::text("promotionAddress" + std::to_string(n)));
    }
    EXPECT_EQ(opened(), expected);
    for (size_t i = 1; i < expected.size(); ++i) EXPECT_NE(expected[i], expected[i - 1]);
    EXPECT_EQ(expected.front().rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace nextstop::testing
