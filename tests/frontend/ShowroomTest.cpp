/*
 * Drives the front end's bus showroom, mostly by pressing its buttons, and checks which objects
 * are up and what is left in PlayerPrefs. A case writes its preferences first, because the
 * showroom takes its balance when the scene is loaded. Then openShowroom() brings the showroom up
 * and showBus() puts a bus on display. Buying and selecting act on the bus on display, so
 * showBus() comes before them unless bus 0, the one shown at the start, is meant.
 */
#include "frontend/truckSelection.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "frontend/MainMenu.h"
#include "platform/Button.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace nextstop::testing {
namespace {

// Indexed by bus number, so showBus(2) presses Bus2Button. The index is not checked and has to be
// 0, 1 or 2.
const char* const kShowHandlers[] = {"Bus0Button", "Bus1Button", "Bus2Button"};

// Which of the select button, buy button and price tag are up.
struct Controls {
    // Aggregate initialisation relies on this order: {false, true, true} means no select button,
    // but a buy button and a price tag.
    bool select, buy, priceTag;
    bool operator==(const Controls&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Controls for a failed comparison to print the three flags by name.
void PrintTo(const Controls& c, std::ostream* os) {
    *os << "{select " << c.select << ", buy " << c.buy << ", price tag " << c.priceTag << "}";
}
// The two sets share no control. Comparing all three flags at once also catches a button left up
// from the bus shown before.
constexpr Controls kOwnedControls{true, false, false};
constexpr Controls kForSaleControls{false, true, true};

class Showroom : public FrontEndFixture {
protected:
    // The front end with the showroom open, as after the main menu's play button.
    void openShowroom() {
        load();
        // The extra tenth of a second takes the clock past the opening screen, so the main menu is
        // there to take the press on play.
        runSeconds(MainMenu::kOpeningSeconds + 0.1);
        press("PlayButton");
    }
    // Looked up on every call rather than kept, because a case may load the scene again and must
    // then reach the new showroom.
    truckSelection& showroom() { return *object("Showroom").GetComponent<truckSelection>(); }
    void showBus(int bus) { press(kShowHandlers[bus]); }
    // Reads the object's own switch, not whether its parents are showing, so it also works before
    // the showroom panel has been opened.
    bool active(const std::string& name) { return object(name).activeSelf(); }
    std::string text(const std::string& name) { return object(name).GetComponent<Text>()->text; }

    Controls controls() { return {active("SelectButton"), active("BuyButton"), active("PriceTag")}; }
};

// --- at creation --------------------------------------------------------------------------------

TEST_F(Showroom, OpensOnBusZeroWithTheSavedBalanceWhateverBusWasSelected) {
    PlayerPrefs::SetInt("score", 750);
    // A saved bus that differs from the one on display shows two things below: opening does not
    // jump to bus 2, and it does not overwrite the key with 0.
    PlayerPrefs::SetInt("CarColor", 2);
    load();
    EXPECT_EQ(showroom().a, 750);
    EXPECT_EQ(text("Amount"), "750");
    EXPECT_EQ(showroom().currentIndex, 0);
    EXPECT_EQ(controls(), kOwnedControls);
    EXPECT_EQ(PlayerPrefs::GetInt("CarColor"), 2);
    // The display stays as the designer left it: cameras 0 and 3 on, bus 0 shown.
    EXPECT_TRUE(active("ShowBus0"));
    EXPECT_FALSE(active("ShowBus2"));
    EXPECT_TRUE(active("Cam0"));
    EXPECT_TRUE(active("Cam3"));
}

TEST_F(Showroom, FreshInstallHasNoPointsAndOffersBothBusesForSale) {
    openShowroom();
    EXPECT_EQ(text("Amount"), "0");
    showBus(1);
    EXPECT_EQ(controls(), kForSaleControls);
    EXPECT_EQ(text("PriceText"), "500");
    showBus(2);
    EXPECT_EQ(controls(), kForSaleControls);
    EXPECT_EQ(text("PriceText"), "1000");
}

// --- the controls for the bus on display -----------------------------------------------------

struct OwnershipCase {
    const char* name;
    int bus;
    // nullopt leaves the key unwritten, which is a different start from a key saved with some
    // other value.
    std::optional<int> saved;  // the bus's ownership key
    bool owned;
};

void PrintTo(const OwnershipCase& c, std::ostream* os) { *os << c.name; }

class ShowroomControls : public Showroom, public ::testing::WithParamInterface<OwnershipCase> {};

TEST_P(ShowroomControls, FollowTheOwnershipKey) {
    const OwnershipCase& c = GetParam();
    if (c.saved) PlayerPrefs::SetInt(c.bus == 1 ? "purchase1" : "purchase2", *c.saved);
    openShowroom();
    // A marker to tell whether showing the bus writes the price. It survives for an owned bus and
    // becomes "500" or "1000" for one that is for sale.
    object("PriceText").GetComponent<Text>()->text = "designer";
    showBus(c.bus);
    if (c.owned) {
        EXPECT_EQ(controls(), kOwnedControls);
        EXPECT_EQ(text("PriceText"), "designer") << "an owned bus leaves the price text alone";
    } else {
        EXPECT_EQ(controls(), kForSaleControls);
        EXPECT_EQ(text("PriceText"), c.bus == 1 ? "500" : "1000");
    }
}

// Just the value 1 counts as owned. A missing key, 2 and -1 all leave the bus for sale, so a test
// for "not zero" or "at least 1" in the showroom would fail here.
INSTANTIATE_TEST_SUITE_P(Buses, ShowroomControls,
                         ::testing::Values(OwnershipCase{"Bus1Absent", 1, std::nullopt, false},
                                           OwnershipCase{"Bus1Owned", 1, 1, true},
                                           OwnershipCase{"Bus1Two", 1, 2, false},
                                           OwnershipCase{"Bus2Absent", 2, std::nullopt, false},
                                           OwnershipCase{"Bus2Owned", 2, 1, true},
                                           OwnershipCase{"Bus2MinusOne", 2, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Showroom, BusZeroIsAlwaysOwned) {
    PlayerPrefs::SetInt("purchase1", 1);
    openShowroom();
    showBus(1);
    showBus(0);
    EXPECT_EQ(controls(), kOwnedControls);
}

// --- the show handlers -----------------------------------------------------------------------------

struct ShowCase {
    int bus;
    // Bus 0 is seen through camera 3, while buses 1 and 2 use the camera of their own number.
    // Camera 0 is therefore off after a press for any of the three.
    int camera;
    bool camerasBefore;  // all four cameras on, or all off, before the press
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << "bus " << c.bus << ", camera " << c.camera << (c.camerasBefore ? ", all on before" : ", all off before");
}

class ShowroomShow : public Showroom, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowroomShow, ShowsOnlyThatBusItsHighlightAndItsCamera) {
    const ShowCase& c = GetParam();
    openShowroom();
    // Starting with all cameras on shows that the other three are switched off, and starting with
    // all off shows that the right one is switched on. Either start alone would miss half of it.
    for (int i = 0; i < 4; ++i) object("Cam" + std::to_string(i)).SetActive(c.camerasBefore);
    for (int i = 0; i < 3; ++i) {
        object("ShowBus" + std::to_string(i)).SetActive(true);
        object("Highlight" + std::to_string(i)).SetActive(true);
    }
    object("NotEnoughPoints").SetActive(true);
    showBus(c.bus);
    EXPECT_EQ(showroom().currentIndex, c.bus);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(active("ShowBus" + std::to_string(i)), i == c.bus) << "bus " << i;
        EXPECT_EQ(active("Highlight" + std::to_string(i)), i == c.bus) << "highlight " << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(active("Cam" + std::to_string(i)), i == c.camera) << "camera " << i;
    EXPECT_FALSE(active("NotEnoughPoints"));
}

INSTANTIATE_TEST_SUITE_P(Cameras, ShowroomShow,
                         ::testing::Values(ShowCase{0, 3, true}, ShowCase{0, 3, false}, ShowCase{1, 1, true},
                                           ShowCase{1, 1, false}, ShowCase{2, 2, true}, ShowCase{2, 2, false}),
                         [](const auto& info) {
                             // Each bus appears twice in the list, so the starting state goes into
                             // the name to keep it unique, as in "Bus1AllOn" and "Bus1AllOff".
                             return "Bus" + std::to_string(info.param.bus) +
                                    (info.param.camerasBefore ? "AllOn" : "AllOff");
                         });

// --- buying -----------------------------------------------------------------------------------------

struct Purchase {
    int bus;
    bool bought;
    // The balance expected after this attempt; for a refusal it equals the balance before it.
    int balanceAfter;
};
struct PurchaseCase {
    const char* name;
    int balance;
    std::vector<Purchase> purchases;
};

void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class ShowroomBuy : public Showroom, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShowroomBuy, SpendsTheBalanceOrRefuses) {
    const PurchaseCase& c = GetParam();
    PlayerPrefs::SetInt("score", c.balance);
    openShowroom();
    // Carries ownership from one purchase to the next, so both keys are checked after each
    // attempt. In "From1000Bus1ThenTooLittleForBus2" the refusal of bus 2 must still leave
    // purchase1 at 1 and purchase2 at 0.
    bool owned[3] = {true, false, false};
    for (const Purchase& p : c.purchases) {
        SCOPED_TRACE("bus " + std::to_string(p.bus));
        showBus(p.bus);
        press("BuyButton");
        owned[p.bus] = owned[p.bus] || p.bought;
        EXPECT_EQ(showroom().a, p.balanceAfter);
        EXPECT_EQ(text("Amount"), std::to_string(p.balanceAfter));
        EXPECT_EQ(PlayerPrefs::GetInt("score"), p.balanceAfter);
        EXPECT_EQ(active("NotEnoughPoints"), !p.bought);
        EXPECT_EQ(controls(), p.bought ? kOwnedControls : kForSaleControls);
        EXPECT_EQ(PlayerPrefs::GetInt("purchase1"), owned[1] ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("purchase2"), owned[2] ? 1 : 0);
    }
}

// The balances sit on the edges of the prices 500 and 1000: the exact price buys and one point
// less is refused. In "From1500Bus2ThenBus1" the balance goes 1500 - 1000 = 500, then 500 - 500 =
// 0.
INSTANTIATE_TEST_SUITE_P(
    Balances, ShowroomBuy,
    ::testing::Values(PurchaseCase{"Exactly500BuysBus1", 500, {{1, true, 0}}},
                      PurchaseCase{"Only499ForBus1", 499, {{1, false, 499}}},
                      PurchaseCase{"Only999ForBus2", 999, {{2, false, 999}}},
                      PurchaseCase{"Exactly1000BuysBus2", 1000, {{2, true, 0}}},
                      PurchaseCase{"From1500Bus2ThenBus1", 1500, {{2, true, 500}, {1, true, 0}}},
                      PurchaseCase{"From1000Bus1ThenTooLittleForBus2", 1000, {{1, true, 500}, {2, false, 500}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Showroom, RefusedPurchaseSavesNothing) {
    openShowroom();
    showBus(2);
    press("BuyButton");
    EXPECT_TRUE(active("NotEnoughPoints"));
    // HasKey tells an unwritten key from a saved 0, which GetInt would report alike.
    EXPECT_FALSE(PlayerPrefs::HasKey("score"));
    EXPECT_FALSE(PlayerPrefs::HasKey("purchase2"));
}

TEST_F(Showroom, BuyOnBusZeroOnlyRefreshes) {
    // Enough for either bus, so an unchanged balance means that nothing was charged, not that the
    // points ran short.
    PlayerPrefs::SetInt("score", 2000);
    openShowroom();
    // Hidden by hand so that finding it up again proves buy6() refreshed the controls.
    object("SelectButton").SetActive(false);
    showroom().buy6();  // the buy button itself is hidden for bus 0
    EXPECT_EQ(controls(), kOwnedControls);
    EXPECT_EQ(showroom().a, 2000);
    EXPECT_FALSE(active("NotEnoughPoints"));
    EXPECT_FALSE(showroom().IsInvoking("nepoff"));
    EXPECT_FALSE(PlayerPrefs::HasKey("purchase1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("purchase2"));
}

// Points earned elsewhere after the showroom was made do not count until it is made again.
TEST_F(Showroom, SpendsOnlyTheBalanceReadAtCreation) {
    openShowroom();
    // More than the price of 500, so the refusal below can come only from the balance of 0 read
    // when the scene was loaded.
    PlayerPrefs::SetInt("score", 5000);
    showBus(1);
    press("BuyButton");
    EXPECT_TRUE(active("NotEnoughPoints"));
    EXPECT_EQ(PlayerPrefs::GetInt("purchase1"), 0);

    load();
    EXPECT_EQ(showroom().a, 5000);
}

// A behaviour on the message that notes the saved keys as the purchase hides the message,
// which happens between the two writes.
class KeysWhenHidden : public Behaviour {
public:
    std::vector<int> seen;
    // The order is balance, then ownership, and the expected vector below relies on it.
    void OnDisable() override { seen = {PlayerPrefs::GetInt("score"), PlayerPrefs::GetInt("purchase1")}; }
    static void describe(Describe<KeysWhenHidden>& d) { d.base<Behaviour>(); }
};

TEST_F(Showroom, PurchaseSavesTheBalanceBeforeTheOwnership) {
    TypeRegistry::add<KeysWhenHidden>("KeysWhenHidden");
    PlayerPrefs::SetInt("score", 800);
    openShowroom();
    showBus(1);
    // Added after showBus(1), since showing a bus hides the message itself. The message is then
    // switched on by hand, because OnDisable needs an active object to be switched off.
    auto* probe = object("NotEnoughPoints").AddComponent<KeysWhenHidden>();
    object("NotEnoughPoints").SetActive(true);
    press("BuyButton");
    // With 800 points the balance is already saved as 800 - 500 = 300 while purchase1 still reads
    // 0. Writing the ownership first would give a 1 here.
    EXPECT_EQ(probe->seen, (std::vector<int>{300, 0}));
    EXPECT_EQ(PlayerPrefs::GetInt("purchase1"), 1);
}

// --- the not-enough-points message -------------------------------------------------------------

TEST_F(Showroom, MessageHidesTwoSecondsAfterTheFirstRefusal) {
    openShowroom();
    showBus(1);
    press("BuyButton");
    // Refusals come at about 0 s and 1 s. The message is still up at 1.9 s and gone at 2.1 s, so
    // the second refusal does not put off the hide set by the first, which would otherwise come at
    // 3 s.
    runSeconds(1);
    press("BuyButton");
    runSeconds(0.9);
    EXPECT_TRUE(active("NotEnoughPoints"));
    runSeconds(0.2);
    EXPECT_FALSE(active("NotEnoughPoints")) << "the first refusal's hide has run";
}

TEST_F(Showroom, ShowingAnotherBusHidesTheMessageAtOnce) {
    openShowroom();
    showBus(2);
    press("BuyButton");
    showBus(0);
    EXPECT_FALSE(active("NotEnoughPoints"));
}

TEST_F(Showroom, NepoffHidesTheMessage) {
    openShowroom();
    object("NotEnoughPoints").SetActive(true);
    showroom().nepoff();
    EXPECT_FALSE(active("NotEnoughPoints"));
}

// --- selecting and leaving ---------------------------------------------------------------------------

class ShowroomSelect : public Showroom, public ::testing::WithParamInterface<int> {};

TEST_P(ShowroomSelect, SavesTheBusOnDisplayAndOpensTheModePanel) {
    int bus = GetParam();
    // Starts from a bus other than the one about to be selected, so the key can match afterwards
    // only if Select() wrote it.
    PlayerPrefs::SetInt("CarColor", bus == 2 ? 1 : 2);
    openShowroom();
    // A mode image that has played to its end once.
    Tween& tween = *object("ModeImg").GetComponent<Tween>();
    object("ModePanel").SetActive(true);
    tween.Restart();
    runSeconds(1);
    object("ModePanel").SetActive(false);
    // If the tween were still running here, finding it playing after Select() would not show that
    // it had been restarted.
    ASSERT_FALSE(tween.playing());
    showBus(bus);
    // Called directly with no time run afterwards, so a restarted tween must stand at exactly 0.
    showroom().Select();
    EXPECT_EQ(PlayerPrefs::GetInt("CarColor"), bus);
    EXPECT_TRUE(active("ModePanel"));
    EXPECT_TRUE(tween.playing());
    EXPECT_EQ(tween.elapsed(), 0.f);
    EXPECT_FALSE(active("Platform"));
    EXPECT_FALSE(active("TruckPanel"));
}

INSTANTIATE_TEST_SUITE_P(Buses, ShowroomSelect, ::testing::Values(0, 1, 2));

TEST_F(Showroom, SelectButtonSavesBusZeroOverAnEarlierChoice) {
    PlayerPrefs::SetInt("CarColor", 2);
    openShowroom();
    press("SelectButton");
    EXPECT_EQ(PlayerPrefs::GetInt("CarColor"), 0);
    EXPECT_TRUE(shown("ModePanel"));
}

TEST_F(Showroom, BackReturnsToTheMainMenuWithThePromotionPanel) {
    openShowroom();
    // The clock is stopped and the promotion panel hidden beforehand, so the checks below pass
    // only if going back restores both.
    Time::timeScale = 0.f;
    object("PromoPanel").SetActive(false);
    press("ShowroomBack");
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(active("TruckPanel"));
    EXPECT_TRUE(active("MainPanel"));
    EXPECT_FALSE(active("Platform"));
    EXPECT_TRUE(active("PromoPanel"));
}

}  // namespace
}  // namespace nextstop::testing
