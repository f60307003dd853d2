/*
 * Runs the bus showroom: it shows one of three buses, offers it for sale or for selection, and
 * stores purchases and the choice in PlayerPrefs. show() sets currentIndex, which the buying,
 * selecting and button code then read. The balance is loaded into `a` in Awake() and lowered by
 * buy6(). checkTruckValue() picks the buttons from the saved ownership, so it has to run after a
 * change of bus or owner. Select() and main() switch panels through MainMenu::instance, which must
 * be set by then.
 */
#include "frontend/truckSelection.h"

#include <array>
#include <string>

#include "frontend/MainMenu.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace nextstop {

namespace {

// What each bus costs and the key that marks it owned; bus 0 is free and always owned.
struct Offer {
    // The amount charged; priceText is what the player sees, so the two have to be changed
    // together.
    int32_t price;
    const char* priceText;
    const char* ownedKey;
};
constexpr std::array<Offer, 3> kOffers{{{0, "", nullptr}, {500, "500", "purchase1"}, {1000, "1000", "purchase2"}}};

// The showroom camera that frames each bus. Element 0 is never the one switched on.
constexpr std::array<int, 3> kCameraOf{3, 1, 2};
// Has to exceed the largest index in kCameraOf, and cams needs at least this many elements, since
// at() throws beyond the end.
constexpr int kCameraCount = 4;

MainMenu& menu() { return *MainMenu::instance; }

}  // namespace

void truckSelection::Awake() {
    a = PlayerPrefs::GetInt("score");
    Amount->text = std::to_string(a);
    // Always opens on bus 0, whatever bus was selected last.
    currentIndex = 0;
    // Needs currentIndex, which picks the offer to display.
    checkTruckValue();
}

void truckSelection::truck1() { show(0); }
void truckSelection::truck2() { show(1); }
void truckSelection::truck3() { show(2); }

// Switches everything off before switching one bus on, so it need not know which was shown before.
// An open message panel is closed as well.
void truckSelection::show(int32_t bus) {
    if (panel1->activeSelf()) panel1->SetActive(false);
    for (auto& truck : trucks) truck->SetActive(false);
    for (auto& highlight : truckSelectedBtn) highlight->SetActive(false);
    trucks.at(bus)->SetActive(true);
    truckSelectedBtn.at(bus)->SetActive(true);
    currentIndex = bus;
    checkTruckValue();
    // Bus 0 turns on camera 3, bus 1 camera 1 and bus 2 camera 2; the rest go off in the same
    // pass.
    for (int i = 0; i < kCameraCount; ++i) cams.at(i)->SetActive(i == kCameraOf.at(bus));
}

void truckSelection::buy6() {
    // Bus 0 has a null ownedKey, so it must turn back before the purchase is written under that
    // key.
    if (currentIndex == 0) {
        checkTruckValue();
        return;
    }
    const Offer& offer = kOffers.at(currentIndex);
    // A balance equal to the price is enough: 500 buys the 500 bus and leaves 0.
    if (a < offer.price) {
        panel1->SetActive(true);
        // Found by its text name, the one describe() registers, so renaming nepoff() means
        // changing both strings.
        Invoke("nepoff", kMessageSeconds);
        checkTruckValue();
        return;
    }
    a -= offer.price;
    // The balance is saved before the ownership, so an interrupted purchase never gives a bus
    // away for free.
    PlayerPrefs::SetInt("score", a);
    panel1->SetActive(false);
    Amount->text = std::to_string(a);
    PlayerPrefs::SetInt(offer.ownedKey, 1);
    // Ownership is stored by now, so this swaps the buy button for the select button.
    checkTruckValue();
}

void truckSelection::Select() {
    MainMenu& m = menu();
    m.modePanel->SetActive(true);
    Ref<Tween>(m.modeImg->GetComponent<Tween>())->Restart();
    m.platform->SetActive(false);
    m.truckPanel->SetActive(false);
    // Saves the index of the bus on show, 0 to 2; no other method here writes this key.
    PlayerPrefs::SetInt("CarColor", currentIndex);
}

void truckSelection::main() {
    Time::timeScale = 1.f;
    MainMenu& m = menu();
    m.truckPanel->SetActive(false);
    m.mainPanel->SetActive(true);
    m.platform->SetActive(false);
    m.customAdPanel->SetActive(true);
}

void truckSelection::nepoff() { panel1->SetActive(false); }

void truckSelection::checkTruckValue() {
    const Offer& offer = kOffers.at(currentIndex);
    // Only exactly 1 marks a bus as owned.
    if (!offer.ownedKey || PlayerPrefs::GetInt(offer.ownedKey) == 1) {
        selectBtn->SetActive(true);
        buy->SetActive(false);
        thousand->SetActive(false);
        return;
    }
    // Not owned: selecting is hidden, and the price label is filled before its holder is shown.
    selectBtn->SetActive(false);
    buy->SetActive(true);
    Ref<Text>(thousandTxt->GetComponent<Text>())->text = offer.priceText;
    thousand->SetActive(true);
}

void truckSelection::describe(Describe<truckSelection>& d) {
    d.base<Behaviour>();
    d.field("trucks", &truckSelection::trucks);
    d.field("truckSelectedBtn", &truckSelection::truckSelectedBtn);
    d.field("currentIndex", &truckSelection::currentIndex);
    d.field("selectBtn", &truckSelection::selectBtn);
    d.field("Amount", &truckSelection::Amount);
    d.field("panel1", &truckSelection::panel1);
    d.field("thousand", &truckSelection::thousand);
    d.field("thousandTxt", &truckSelection::thousandTxt);
    d.field("buy", &truckSelection::buy);
    d.field("a", &truckSelection::a);
    d.field("cams", &truckSelection::cams);
    d.method("truck1", &truckSelection::truck1);
    d.method("truck2", &truckSelection::truck2);
    d.method("truck3", &truckSelection::truck3);
    d.method("buy6", &truckSelection::buy6);
    d.method("Select", &truckSelection::Select);
    d.method("main", &truckSelection::main);
    d.method("nepoff", &truckSelection::nepoff);
    d.method("checkTruckValue", &truckSelection::checkTruckValue);
}

}  // namespace nextstop
