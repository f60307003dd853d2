// The pedal panel: at creation it shows only the controls of the saved bus; its two steps swap
// which pedal, forward or reverse, can be pressed.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/PlayerPrefs.h"
#include "platform/Reflection.h"
#include "support/LevelFixture.h"
#include "vehicle/ControlesScript.h"

namespace nextstop::testing {
namespace {

// Builds a small pedal panel in a level and checks what its creation and its named steps do to
// real Button and GameObject state. build() stages the objects, wires them into the
// ControlesScript and only then hands them to the world, so anything creation depends on, such as
// the saved CarColor, has to be set before build() is called. The tests then read the sets,
// forward and reverse pointers it leaves in the fixture.
class PedalPanel : public LevelFixture {
protected:
    // Three control sets, all left active by the designer, and two pedals as given.
    ControlesScript& build(bool forwardOn = true, bool reverseOn = false) {
        TypeRegistry::add<ControlesScript>("ControlesScript");
        std::vector<std::unique_ptr<GameObject>> made;
        auto add = [&](const std::string& name) {
            made.push_back(world->makeStaged(name));
            // The raw pointer stays good while the vector grows, because only the owning pointers
            // move, not the objects.
            return made.back().get();
        };
        // Appends to the fixture's list, so a test calls build() once; a second call would leave
        // six entries.
        for (int i = 0; i < 3; ++i) sets.push_back(add("Controls" + std::to_string(i)));
        GameObject* forwardPedal = add("Accelerator");
        GameObject* reversePedal = add("Reverse");
        forward = forwardPedal->AddComponent<Button>();
        reverse = reversePedal->AddComponent<Button>();
        forward->interactable = forwardOn;
        reverse->interactable = reverseOn;
        auto* panel = add("Pedals")->AddComponent<ControlesScript>();
        panel->accelator = forwardPedal;
        panel->reversepadal = reversePedal;
        for (GameObject* set : sets) panel->players.push_back(set);
        // Has to come after the wiring, since creation runs as the objects join the world and
        // needs the filled player list. Ownership passes to the world here.
        world->adopt(std::move(made));
        return *panel;
    }
    void call(ControlesScript& panel, const std::string& step) {
        // Looks the step up by its registered name, so build(), which registers the class, must
        // have run.
        TypeRegistry::find("ControlesScript")->method(step)->call(panel);
    }

    std::vector<GameObject*> sets;
    Button* forward = nullptr;
    Button* reverse = nullptr;
};

// --- at creation ------------------------------------------------------------------------------

class PedalPanelCreation : public PedalPanel, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(PedalPanelCreation, ShowsOnlyTheSavedBusControls) {
    if (GetParam()) PlayerPrefs::SetInt("CarColor", *GetParam());
    // With nothing saved the panel falls back to index 0, the same result as a saved 0.
    int expected = GetParam().value_or(0);
    ControlesScript& panel = build();
    EXPECT_EQ(panel.currentIndex, expected);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sets[i]->activeSelf(), i == expected) << "Controls" << i;
}

INSTANTIATE_TEST_SUITE_P(CarColor, PedalPanelCreation,
                         ::testing::Values(std::nullopt, std::optional<int>(0), std::optional<int>(1),
                                           std::optional<int>(2)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // optional is spelled out as Saved1 or Absent.
                             return info.param ? "Saved" + std::to_string(*info.param) : std::string("Absent");
                         });

TEST_F(PedalPanel, CreationLeavesThePedalsAsDesigned) {
    // The reverse of build()'s defaults, so a creation step that set the pedals to a fixed state
    // would show.
    build(false, true);
    EXPECT_FALSE(forward->interactable);
    EXPECT_TRUE(reverse->interactable);
}

// --- swapping the pedals ------------------------------------------------------------------------

struct Swap {
    const char* name;
    std::vector<std::string> steps;
    bool forwardOn, reverseOn;
    friend void PrintTo(const Swap& c, std::ostream* os) { *os << c.name; }
};

class PedalSwap : public PedalPanel, public ::testing::WithParamInterface<Swap> {};

TEST_P(PedalSwap, ExactlyOnePedalCanBePressed) {
    const Swap& s = GetParam();
    // Both pressable at first, so each step has to switch one off.
    ControlesScript& panel = build(true, true);
    // The steps run in order on one panel, so the last swap decides: callRev then callFwd ends
    // with forward on and reverse off.
    for (auto& step : s.steps) call(panel, step);
    EXPECT_EQ(forward->interactable, s.forwardOn);
    EXPECT_EQ(reverse->interactable, s.reverseOn);
}

// The Twice rows show that a step sets a state and does not toggle it. The last row is the
// exception to the test's name: Reversing and Forwarding leave both pedals pressable, just as they
// were set up.
INSTANTIATE_TEST_SUITE_P(
    Steps, PedalSwap,
    ::testing::Values(Swap{"Reverse", {"callRev"}, false, true}, Swap{"Forward", {"callFwd"}, true, false},
                      Swap{"ReverseTwice", {"callRev", "callRev"}, false, true},
                      Swap{"ForwardTwice", {"callFwd", "callFwd"}, true, false},
                      Swap{"ReverseThenForward", {"callRev", "callFwd"}, true, false},
                      Swap{"ForwardThenReverse", {"callFwd", "callRev"}, false, true},
                      Swap{"PedalCallbacksDoNothing", {"Reversing", "Forwarding"}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nextstop::testing
