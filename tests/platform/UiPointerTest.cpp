// The interface under the player's fingers: a click is a press and a release on the same
// button with nothing drawn over it; holds follow the pointer that began on them; looks
// follow the pointer; shortcut keys press the topmost shown button; what is drawn on top is
// what a tap reaches.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "content/ClassRegistry.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/PointerHold.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiTree.h"
#include "platform/World.h"
#include "vehicle/ControlesScript.h"

namespace nextstop::testing {
namespace {

// Target for button bindings. Describing Hit under its name is what lets a ButtonBinding reach it.
class ClickCounter : public Behaviour {
public:
    int hits = 0;
    void Hit() { ++hits; }
    static void describe(Describe<ClickCounter>& d) {
        d.base<Behaviour>();
        d.method("Hit", &ClickCounter::Hit);
    }
};

// Covers x from 100 to 300 and y from 100 to 200. The first two points below lie inside it and the
// third lies well outside.
constexpr Rect kButtonRect{100, 100, 200, 100};
constexpr Vector2 kInside{150, 150};
constexpr Vector2 kInsideToo{280, 190};
constexpr Vector2 kOutside{600, 500};

// Builds interface elements at plain canvas coordinates and feeds the world's input state by mouse
// or touch. Input is only written between frames and takes effect when a frame runs. The global
// flags, Time and preferences are reset on both sides of a test because they outlive the world.
class UiPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalFlags();
        Time::Reset();
        Log::Reset();
        PlayerPrefs::Use(nullptr);
        // Bindings name their component type as text, so both types have to be registered under
        // these names before a button is pressed.
        TypeRegistry::add<ClickCounter>("UiPointerClickCounter");
        TypeRegistry::add<ControlesScript>("ControlesScript");
    }
    void TearDown() override {
        resetGlobalFlags();
        Time::Reset();
        PlayerPrefs::Use(nullptr);
    }

    // An element whose rectangle is `r` inside its parent's (or the canvas).
    GameObject* element(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* o = world.CreateGameObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        // With both anchors and the pivot in the same corner, anchoredPosition is the offset from
        // the parent's corner and sizeDelta is the size itself, so the rectangle comes out exactly
        // as given.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    }
    // A drawn button that counts its clicks.
    Button* button(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* o = element(name, r, parent);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        // The counter sits on an object of its own without a rectangle, so it covers nothing and
        // is not hidden along with the button.
        GameObject* target = world.CreateGameObject(name + " clicks");
        counters[b] = target->AddComponent<ClickCounter>();
        b->onClick = {ButtonBinding{target, "UiPointerClickCounter", "Hit", std::nullopt}};
        return b;
    }
    // Throws for a button that was not made by button(), since only those have a counter.
    int clicks(Button* b) { return counters.at(b)->hits; }
    PointerHold* hold(const std::string& name, Rect r, bool keepOutside = false) {
        GameObject* o = element(name, r);
        o->AddComponent<Image>();
        auto* h = o->AddComponent<PointerHold>();
        h->keepOutside = keepOutside;
        return h;
    }

    InputState& input() { return world.input(); }
    void frame() { world.Frame(1.f / 60.f); }
    // One call is one frame, so a click takes two: one with the button down and one with it up.
    void mouse(Vector2 at, bool down) {
        input().pointer = at;
        input().pointerDown = down;
        frame();
    }
    // Points into the touch list, so the result is valid only until a touch is added or removed.
    Touch* touch(int id) {
        for (Touch& t : input().touches)
            if (t.id == id) return &t;
        return nullptr;
    }
    // Puts a finger down, moves it, or lifts it (reported as ended, then gone from the list).
    void finger(int id, Vector2 at, bool down) {
        // Runs no frame, so several fingers can change within the same one. Lifting a finger that
        // is not down does nothing. The lookup comes before the push, which leaves a new touch at
        // Began for its first frame and does not turn it into Moved straight away.
        Touch* t = touch(id);
        if (down && !t) input().touches.push_back({id, at, Touch::Phase::Began});
        if (t) {
            t->position = at;
            t->phase = down ? Touch::Phase::Moved : Touch::Phase::Ended;
        }
    }
    // Call this after the frame that saw the end. If the entry stayed, putting the same finger
    // down again would find it and report Moved where a new press needs Began.
    void dropEnded() {
        std::erase_if(input().touches, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    }
    // The touch counterpart of mouse(): one finger, one frame, and an ended touch is dropped only
    // after the frame has seen it.
    void fingerStep(Vector2 at, bool down) {
        finger(7, at, down);
        frame();
        dropEnded();
    }

    World world;
    // Filled by button(); maps each button to the counter its clicks go to.
    std::map<Button*, ClickCounter*> counters;
};

// --- clicks ----------------------------------------------------------------------------------

struct Step {
    Vector2 at;
    bool down;
};

struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    int clicks;
};

// The bool chooses the device: true plays the steps by touch, false by mouse.
class UiPointerClick : public UiPointerTest, public ::testing::WithParamInterface<std::tuple<ClickCase, bool>> {};

TEST_P(UiPointerClick, PressAndReleaseOnTheButtonClicksOnce) {
    const auto& [c, byTouch] = GetParam();
    Button* b = button("Play", kButtonRect);
    for (const Step& s : c.steps) byTouch ? fingerStep(s.at, s.down) : mouse(s.at, s.down);
    // One more frame without new input, so that a late or doubled click would be counted too.
    frame();
    EXPECT_EQ(clicks(b), c.clicks);
}

// Nine paths on two devices make 18 tests. What counts is the button under the press and under the
// release, not the way between: sliding off and back on still clicks, while a press that began
// outside does not, even if it ends inside.
INSTANTIATE_TEST_SUITE_P(
    UiPointer, UiPointerClick,
    ::testing::Combine(
        ::testing::Values(
            ClickCase{"DownAndUpInside", {{kInside, true}, {kInside, false}}, 1},
            ClickCase{"UpElsewhereOnTheButton", {{kInside, true}, {kInsideToo, false}}, 1},
            ClickCase{"HeldManyFramesIsOneClick", {{kInside, true}, {kInside, true}, {kInside, true}, {kInside, false}}, 1},
            ClickCase{"TwoClicks", {{kInside, true}, {kInside, false}, {kInside, true}, {kInside, false}}, 2},
            ClickCase{"DownInsideUpOutside", {{kInside, true}, {kOutside, true}, {kOutside, false}}, 0},
            ClickCase{"DownInsideReleasedAfterMovingOut", {{kInside, true}, {kOutside, false}}, 0},
            ClickCase{"DownOutsideUpInside", {{kOutside, true}, {kInside, true}, {kInside, false}}, 0},
            ClickCase{"SlidesOffAndBackOn", {{kInside, true}, {kOutside, true}, {kInsideToo, true}, {kInsideToo, false}}, 1},
            ClickCase{"NeverDown", {{kInside, false}, {kInsideToo, false}}, 0}),
        ::testing::Bool()),
    [](const auto& info) {
        // The device is added to the name because each path runs twice and test names must be
        // unique.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "ByTouch" : "ByMouse");
    });

// The first two covers are children of the button; the panel ones are later roots over the whole
// canvas.
enum class Cover { None, LockImage, LabelText, PanelImage, PanelText };

struct CoverCase {
    const char* name;
    Cover cover;
    int clicks;
};

class UiPointerCover : public UiPointerTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(UiPointerCover, OnlyWhatCatchesPointersBlocksTheButtonBelow) {
    const CoverCase& c = GetParam();
    Button* b = button("Level2", kButtonRect);
    // Child rectangles are relative to the parent, so an offset of 0, 0 with the button's size
    // covers it exactly.
    const Rect onButton{0, 0, kButtonRect.width, kButtonRect.height};
    const Rect overCanvas{0, 0, 1280, 720};
    switch (c.cover) {
        case Cover::None: break;
        case Cover::LockImage: element("Lock", onButton, &b->gameObject())->AddComponent<Image>(); break;
        case Cover::LabelText: element("Label", onButton, &b->gameObject())->AddComponent<Text>()->text = "2"; break;
        case Cover::PanelImage: element("Panel", overCanvas)->AddComponent<Image>(); break;
        case Cover::PanelText: element("Title", overCanvas)->AddComponent<Text>()->text = "Levels"; break;
    }
    mouse(kInside, false);
    // Hover follows the same rule as clicking: a button that something covers must not light up
    // either.
    EXPECT_EQ(b->hovered, c.clicks == 1);
    mouse(kInside, true);
    mouse(kInside, false);
    EXPECT_EQ(clicks(b), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(UiPointer, UiPointerCover,
                         ::testing::Values(CoverCase{"Uncovered", Cover::None, 1},
                                           CoverCase{"LockImageOnTop", Cover::LockImage, 0},
                                           CoverCase{"LabelTextOnTop", Cover::LabelText, 1},
                                           CoverCase{"LaterPanelImage", Cover::PanelImage, 0},
                                           CoverCase{"LaterPanelText", Cover::PanelText, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiPointerTest, APanelOpenedBetweenPressAndReleaseCancelsTheClick) {
    Button* b = button("Pause", kButtonRect);
    // Made after the button, so it is drawn on top as soon as it is active.
    GameObject* panel = element("PausePanel", {0, 0, 1280, 720});
    panel->AddComponent<Image>();
    panel->SetActive(false);

    mouse(kInside, true);
    // The press has already landed on the button. The release must be tested again against what is
    // on top now, and that is the panel.
    panel->SetActive(true);
    mouse(kInside, false);
    EXPECT_EQ(clicks(b), 0);

    panel->SetActive(false);
    mouse(kInside, true);
    mouse(kInside, false);
    EXPECT_EQ(clicks(b), 1) << "the button works again once the panel is gone";
}

enum class Off { SelfInactive, ParentInactive, NotInteractable, HiddenWhileDown };

std::string offName(Off o) {
    // Must stay in the order of the enum, whose value is the index.
    const char* names[] = {"SelfInactive", "ParentInactive", "NotInteractable", "HiddenWhileDown"};
    return names[static_cast<int>(o)];
}

class UiPointerUnavailable : public UiPointerTest, public ::testing::WithParamInterface<Off> {};

// Tries hover, press, release and shortcut on a button that is out of reach in one of four ways.
// Three apply from the start; HiddenWhileDown is available at first and disappears only in the
// middle of a press.
TEST_P(UiPointerUnavailable, ButtonGetsNothing) {
    GameObject* parent = element("Menu", {0, 0, 1280, 720});
    Button* b = button("Shop", kButtonRect, parent);
    b->shortcut = "c";
    switch (GetParam()) {
        case Off::SelfInactive: b->gameObject().SetActive(false); break;
        case Off::ParentInactive: parent->SetActive(false); break;
        case Off::NotInteractable: b->interactable = false; break;
        case Off::HiddenWhileDown: break;
    }
    mouse(kInside, false);
    if (GetParam() != Off::HiddenWhileDown) {
        EXPECT_FALSE(b->hovered);
    }
    mouse(kInside, true);
    // One frame while hidden is enough to forget the press. The button is back under a pointer
    // that is still down, yet it must neither look pressed nor click on release.
    if (GetParam() == Off::HiddenWhileDown) {
        b->gameObject().SetActive(false);
        frame();
        b->gameObject().SetActive(true);
    }
    EXPECT_NE(b->currentColor(), b->pressedColor);
    mouse(kInside, false);
    // The button hidden during the press is available again by now, so its key would rightly click
    // it; only the other three are tested with the key.
    if (GetParam() != Off::HiddenWhileDown) {
        input().setKey(Key::C, true);
        frame();
    }
    EXPECT_EQ(clicks(b), 0);
}

INSTANTIATE_TEST_SUITE_P(UiPointer, UiPointerUnavailable,
                         ::testing::Values(Off::SelfInactive, Off::ParentInactive, Off::NotInteractable,
                                           Off::HiddenWhileDown),
                         [](const auto& info) { return offName(info.param); });

// Each pointer has to remember its own pressed button. With a single shared one, the second press
// of the frame would replace the first and a click would be lost. The finger also moves by 10
// between press and release, staying on its button.
TEST_F(UiPointerTest, MouseAndTouchClickDifferentButtonsInTheSameFrame) {
    Button* left = button("Left", kButtonRect);
    Button* right = button("Right", {700, 100, 200, 100});
    input().pointer = kInside;
    input().pointerDown = true;
    finger(1, {750, 150}, true);
    frame();
    input().pointerDown = false;
    finger(1, {760, 160}, false);
    frame();
    EXPECT_EQ(clicks(left), 1);
    EXPECT_EQ(clicks(right), 1);
}

// A finger the window lost track of (gone from the list, never reported as ended) had already
// slid off the button: nothing is clicked, wherever the button sits.
TEST_F(UiPointerTest, ATouchLostFromTheListClicksNothingItSlidOff) {
    // The button lies over the origin on purpose: a lost touch whose position fell back to 0, 0
    // would seem to be released on it.
    Button* corner = button("Back", {0, 0, 120, 80});
    finger(4, {60, 40}, true);
    frame();
    finger(4, {640, 360}, true);
    frame();
    // Removes the touch without an Ended phase. Two frames follow so that a delayed click would
    // show up as well.
    input().touches.clear();
    frame();
    frame();
    EXPECT_EQ(clicks(corner), 0);
}

// --- holds -----------------------------------------------------------------------------------

TEST_F(UiPointerTest, TwoTouchesHoldTwoHoldsAtOnce) {
    // Two separate rectangles, each with a finger of its own, so each hold must follow the
    // position of the touch that took it.
    PointerHold* gas = hold("Gas", {1100, 500, 150, 200});
    PointerHold* brake = hold("Brake", {30, 500, 150, 200});
    finger(1, {1150, 600}, true);
    finger(2, {100, 650}, true);
    frame();
    EXPECT_TRUE(gas->held);
    EXPECT_TRUE(brake->held);
    EXPECT_EQ(gas->position, (Vector2{1150, 600}));
    EXPECT_EQ(brake->position, (Vector2{100, 650}));

    // One finger ends in the same frame in which the other moves; letting go of the first must not
    // disturb the second.
    finger(1, {1150, 600}, false);
    finger(2, {110, 640}, true);
    frame();
    EXPECT_FALSE(gas->held);
    EXPECT_TRUE(brake->held);
    EXPECT_EQ(brake->position, (Vector2{110, 640}));

    // The second finger vanishes from the list without an end: the hold lets go.
    input().touches.clear();
    frame();
    EXPECT_FALSE(brake->held);
}

// heldOutside is the state expected once the pointer has left the rectangle while still down.
struct EdgeCase {
    const char* name;
    bool keepOutside;
    bool heldOutside;
};

class UiPointerHoldEdge : public UiPointerTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(UiPointerHoldEdge, SlidingOffLetsGoUnlessKeptOutside) {
    const EdgeCase& c = GetParam();
    PointerHold* h = hold("Wheel", kButtonRect, c.keepOutside);
    mouse(kInside, true);
    EXPECT_TRUE(h->held);
    mouse(kOutside, true);
    EXPECT_EQ(h->held, c.heldOutside);
    if (c.heldOutside) {
        // A hold kept outside goes on following the pointer, here to a point far from its own
        // rectangle.
        EXPECT_EQ(h->position, kOutside);
    }
    mouse(kOutside, false);
    EXPECT_FALSE(h->held);
    // A press that began elsewhere never takes hold, even when it slides on.
    mouse(kOutside, true);
    mouse(kInside, true);
    EXPECT_FALSE(h->held);
    // Ends the press, so the pointer is up when the test is done.
    mouse(kInside, false);
}

INSTANTIATE_TEST_SUITE_P(UiPointer, UiPointerHoldEdge,
                         ::testing::Values(EdgeCase{"LetsGoAtTheEdge", false, false},
                                           EdgeCase{"KeepOutside", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Wires two pedals and two gear buttons to the real ControlesScript and checks that shifting moves
// the right to be held from one pedal to the other. Forward starts out pressable and reverse does
// not; callRev and callFwd swap them.
TEST_F(UiPointerTest, PedalSwapDecidesWhichPedalCanBeHeld) {
    auto pedal = [&](const std::string& name, Rect r, bool pressable) {
        PointerHold* h = hold(name, r);
        // The hold shares its object with a Button, whose interactable flag decides whether the
        // hold may take or keep a pointer.
        h->gameObject().AddComponent<Button>()->interactable = pressable;
        return h;
    };
    PointerHold* forward = pedal("Accelerator", {1100, 450, 150, 200}, true);
    PointerHold* reverse = pedal("Reverse", {900, 450, 150, 200}, false);
    // Staged, so that its Awake sees the designer's fields.
    std::vector<std::unique_ptr<GameObject>> staged;
    staged.push_back(world.makeStaged("Pedals"));
    // Keeps the plain pointer before ownership moves to the world, because the gear bindings below
    // need the object as their target.
    GameObject* panel = staged.back().get();
    auto* script = panel->AddComponent<ControlesScript>();
    script->accelator = &forward->gameObject();
    script->reversepadal = &reverse->gameObject();
    script->players = {world.CreateGameObject("Controls0")};
    world.adopt(std::move(staged));
    auto gear = [&](const std::string& name, Rect r, const char* step) {
        Button* b = button(name, r);
        // Replaces the counter binding from button(), so a tap calls the script and clicks() would
        // stay at 0 for these buttons.
        b->onClick = {ButtonBinding{panel, "ControlesScript", step, std::nullopt}};
        return b;
    };
    gear("GearR", {100, 100, 80, 80}, "callRev");
    gear("GearD", {200, 100, 80, 80}, "callFwd");
    const Vector2 onForward{1170, 550}, onReverse{970, 550}, onR{140, 140}, onD{240, 140};

    finger(1, onReverse, true);
    frame();
    EXPECT_FALSE(reverse->held) << "reverse is not pressable yet";
    finger(1, onReverse, false);
    frame();
    dropEnded();

    // Holding the throttle, a second finger taps R: the throttle lets go at once.
    finger(1, onForward, true);
    frame();
    EXPECT_TRUE(forward->held);
    // Finger 1 stays on the throttle all this time. Its hold ends because the tap on R makes the
    // pedal's button not interactable, not because the finger moved or lifted.
    finger(2, onR, true);
    frame();
    finger(2, onR, false);
    frame();
    dropEnded();
    frame();
    EXPECT_FALSE(forward->held);
    EXPECT_FALSE(forward->gameObject().GetComponent<Button>()->interactable);
    // Lifts the finger that is still resting on the dead pedal, so that its next touch is a new
    // press and can take hold of reverse.
    finger(1, onForward, false);
    frame();
    dropEnded();

    finger(1, onReverse, true);
    frame();
    EXPECT_TRUE(reverse->held);
    finger(1, onReverse, false);
    frame();
    dropEnded();

    // Shifts back with the mouse. Now the forward pedal can be held again and reverse refuses, the
    // opposite of the state after R.
    mouse(onD, true);
    mouse(onD, false);
    mouse(onForward, true);
    EXPECT_TRUE(forward->held);
    mouse(onForward, false);
    mouse(onReverse, true);
    EXPECT_FALSE(reverse->held);
}

// --- looks -----------------------------------------------------------------------------------

TEST_F(UiPointerTest, HoverAndPressedLooksFollowThePointer) {
    Button* b = button("Garage", kButtonRect);
    // The steps run in order on one button, and each look depends on the steps before it. "back
    // on" is pressed because the press began on the button. Hovered and pressed are exclusive:
    // while the press shows, hovered is false.
    struct {
        Vector2 at;
        bool down;
        bool hovered, pressed;
        const char* what;
    } steps[] = {
        {kOutside, false, false, false, "away"},
        {kInside, false, true, false, "over"},
        {kInsideToo, true, false, true, "pressed"},
        {kOutside, true, false, false, "slid off while down"},
        {kInside, true, false, true, "back on"},
        {kInside, false, true, false, "released over it"},
        {kOutside, false, false, false, "left"},
    };
    for (auto& s : steps) {
        mouse(s.at, s.down);
        EXPECT_EQ(b->hovered, s.hovered) << s.what;
        EXPECT_EQ(b->pressedLook, s.pressed) << s.what;
        // Pressed wins over hovered, and the normal colour is left when neither holds.
        EXPECT_EQ(b->currentColor(), s.pressed ? b->pressedColor : s.hovered ? b->highlightedColor : b->normalColor)
            << s.what;
    }
}

// --- shortcut keys ---------------------------------------------------------------------------

enum class Top { Shown, Hidden, ParentHidden, NotInteractable, OtherKey, Covered, CoveredByText };

// topTakesIt tells which of the two buttons gets the key press; the other must get none.
struct ShortcutCase {
    const char* name;
    Top top;
    bool topTakesIt;
};

class UiPointerShortcut : public UiPointerTest, public ::testing::WithParamInterface<ShortcutCase> {};

// Two buttons share the key "c" and lie far apart, so the choice between them depends on draw
// order and not on where a pointer is. When the upper one is hidden, disabled, covered or bound to
// another key, the press passes to the lower one and is not lost.
TEST_P(UiPointerShortcut, TheTopmostShownButtonWithTheKeyTakesIt) {
    const ShortcutCase& c = GetParam();
    Button* below = button("Camera", {0, 0, 50, 50});
    GameObject* group = element("Hud", {0, 0, 1280, 720});
    Button* top = button("CameraToo", {900, 600, 50, 50}, group);
    below->shortcut = "c";
    top->shortcut = "c";
    switch (c.top) {
        case Top::Shown: break;
        // Hides the button itself; the next case hides only its parent, which must count the same.
        case Top::Hidden: top->gameObject().SetActive(false); break;
        case Top::ParentHidden: group->SetActive(false); break;
        case Top::NotInteractable: top->interactable = false; break;
        case Top::OtherKey: top->shortcut = "p"; break;
        // A dialog drawn over it takes its key as it would take a tap; a caption does not.
        case Top::Covered: element("Dialog", {800, 500, 300, 200})->AddComponent<Image>(); break;
        // Same rectangle as the dialog: x 800 to 1100 and y 500 to 700 take in the upper button at
        // 900, 600 but stay clear of the lower one at the origin. Only the kind of component
        // differs.
        case Top::CoveredByText: element("Caption", {800, 500, 300, 200})->AddComponent<Text>(); break;
    }
    input().setKey(Key::C, true);
    for (int i = 0; i < 3; ++i) frame();  // held: one press
    input().setKey(Key::C, false);
    frame();
    EXPECT_EQ(clicks(top), c.topTakesIt ? 1 : 0);
    EXPECT_EQ(clicks(below), c.topTakesIt ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(UiPointer, UiPointerShortcut,
                         ::testing::Values(ShortcutCase{"TopShown", Top::Shown, true},
                                           ShortcutCase{"TopHidden", Top::Hidden, false},
                                           ShortcutCase{"TopParentHidden", Top::ParentHidden, false},
                                           ShortcutCase{"TopNotInteractable", Top::NotInteractable, false},
                                           ShortcutCase{"TopHasAnotherKey", Top::OtherKey, false},
                                           ShortcutCase{"TopCovered", Top::Covered, false},
                                           ShortcutCase{"TopUnderText", Top::CoveredByText, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiPointerTest, AButtonWithTwoKeysTakesEither) {
    Button* b = button("Resume", kButtonRect);
    // Sets the list of names directly, where the other tests assign a single text.
    b->shortcut.names = {"escape", "p"};
    // C is not in the list and serves as the counter-check: three keys pressed, two clicks
    // expected.
    for (Key key : {Key::Escape, Key::P, Key::C}) {
        input().setKey(key, true);
        frame();
        input().setKey(key, false);
        frame();
    }
    EXPECT_EQ(clicks(b), 2);
}

TEST_F(UiPointerTest, AKeyNoButtonNamesPressesNothing) {
    Button* b = button("Pause", kButtonRect);
    b->shortcut = "p";
    input().setKey(Key::C, true);
    frame();
    EXPECT_EQ(clicks(b), 0);
}

// --- draw order ------------------------------------------------------------------------------

TEST_F(UiPointerTest, ChildrenCoverParentsAndLaterRootsCoverEarlierOnes) {
    // All elements share one rectangle and the test point is its centre, so only the draw order
    // can decide a hit.
    const Rect all{0, 0, 1280, 720};
    const Vector2 p{640, 360};
    GameObject* first = element("First", all);
    Button* firstButton = first->AddComponent<Button>();
    GameObject* second = element("Second", all);
    Button* secondButton = second->AddComponent<Button>();
    // Made last, but drawn with its parent, under the later root.
    GameObject* child = element("FirstChild", all, first);
    PointerHold* childHold = child->AddComponent<PointerHold>();
    element("SecondLabel", all, second)->AddComponent<Text>();

    // Draw order goes depth first: a root, then its children, then the next root. That is why
    // FirstChild comes before Second although it was made after it.
    std::vector<std::string> order;
    for (RectTransform* r : uiDrawOrder(world)) order.push_back(r->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"First", "FirstChild", "Second", "SecondLabel"}));

    // Text lets pointers through, so SecondLabel on top does not take the hit from the button
    // beneath it.
    UiHit hit = uiHitTest(world, p);
    EXPECT_EQ(hit.button, secondButton) << "a later root covers an earlier root and its children";
    // The hit stops at the topmost element that catches pointers; the hold further down is not
    // reported along with the button.
    EXPECT_EQ(hit.hold, nullptr);
    second->SetActive(false);
    hit = uiHitTest(world, p);
    EXPECT_EQ(hit.element, child->GetComponent<RectTransform>()) << "a child covers its parent";
    EXPECT_EQ(hit.hold, childHold);
    // The parent does have a button, but the child's hold covers it, so the hit must not fall
    // through.
    EXPECT_EQ(hit.button, nullptr);
    child->SetActive(false);
    EXPECT_EQ(uiHitTest(world, p).button, firstButton);
    // A rectangle includes its near edges and excludes its far ones: one that starts at 0 and is
    // 1280 wide does not contain x = 1280.
    EXPECT_EQ(uiHitTest(world, {1280, 720}).element, nullptr) << "the far edge is outside";
}

}  // namespace
}  // namespace nextstop::testing
