/*
 * Tests UI components in small worlds built in code: how a rectangle follows from its anchors, how
 * an image's fill is kept between 0 and 1, and how a button reads, runs and copies its bindings.
 * Layout and fill run as tables, one gtest case per row. Values from scene files are checked by
 * sending Json through the field's own reader, with NoRefs where no object should be looked up and
 * IdRefs where bindings name objects. The button tests share one fixture, whose script counts the
 * calls that reach it.
 */
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/World.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <map>

namespace nextstop {
namespace {

// For fields that hold no references: a lookup throws, so a read that ought to succeed fails its
// test if it tries to resolve anything.
class NoRefs final : public RefResolver {
public:
    GameObject* resolve(const std::string& text) const override { throw FieldError("unknown " + text); }
};

// "#id" references as a scene file has them.
class IdRefs final : public RefResolver {
public:
    std::map<std::string, GameObject*> ids;
    GameObject* resolve(const std::string& text) const override {
        auto it = ids.find(text);
        // An unknown id throws instead of giving null, and the message carries the id, which
        // BindingsAreCheckedWhenRead looks for.
        if (it == ids.end()) throw FieldError("no object " + text);
        return it->second;
    }
};

// --- layout ----------------------------------------------------------------------------------

struct LayoutCase {
    // Doubles as the gtest case name once the name generator below has replaced spaces and
    // punctuation.
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

class RectTransformTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectTransformTest, ResolvesAgainstTheCanvas) {
    World world;
    const LayoutCase& c = GetParam();
    auto* rt = world.CreateGameObject("Element")->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    Rect r = rt->screenRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
}

// The rows follow one rule per axis, on a 1280 by 720 canvas with y growing downwards. Size is the
// span between the anchors plus sizeDelta; position is the anchor point, taken at the pivot's
// share of that span, plus anchoredPosition minus pivot times size. "full screen inset" on x: the
// span is 1280, the size 1280 - 20 = 1260, the position 640 + 0 - 630 = 10. "bottom right corner"
// has no span: 1280 - 10 - 100 = 1170.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectTransformTest,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        LayoutCase{"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {100, 50}, {620, 295, 100, 50}},
        LayoutCase{"top left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}},
        LayoutCase{"bottom right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {1170, 670, 100, 40}},
        LayoutCase{"pivot apart from anchor", {0, 0}, {0, 0}, {1, 1}, {300, 200}, {100, 40}, {200, 160, 100, 40}},
        LayoutCase{"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        LayoutCase{"full screen inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        LayoutCase{"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
        LayoutCase{"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {640, 0, 640, 720}}),
    [](const auto& info) {
        std::string n;
        // gtest takes only letters, digits and underscores in a case name and needs names to be
        // unique within the suite. "centred, moved" becomes centred__moved, so two descriptions
        // that differ just in punctuation would clash.
        for (const char* p = info.param.what; *p; ++p) n += std::isalnum(*p) ? *p : '_';
        return n;
    });

TEST(RectTransformNestingTest, ResolvesAgainstTheNearestRectAbove) {
    World world;
    GameObject* panel = world.CreateGameObject("Panel");
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->anchorMin = panelRect->anchorMax = panelRect->pivot = {0, 0};
    panelRect->anchoredPosition = {10, 20};
    panelRect->sizeDelta = {200, 100};
    // A plain grouping object between them does not count as a parent rectangle.
    GameObject* group = world.CreateGameObject("Group", panel);
    auto* label = world.CreateGameObject("Label", group)->AddComponent<RectTransform>();
    label->anchorMin = {0, 0};
    label->anchorMax = {1, 1};
    label->sizeDelta = {-10, -10};
    // Stretched over the panel less 10 on each axis, so 190 by 90. The pivot is still the default,
    // and the expected corner relies on that being the centre, which splits the 10 evenly: x = 10
    // + 5, y = 20 + 5.
    EXPECT_EQ(label->screenRect(), (Rect{15, 25, 190, 90}));

    // With both anchors on the panel's top right corner there is no span left, so sizeDelta is the
    // size itself. The pivot puts the right edge at 10 + 200 = 210 and the left at 160.
    label->anchorMin = label->anchorMax = {1, 0};
    label->pivot = {1, 0};
    label->sizeDelta = {50, 20};
    EXPECT_EQ(label->screenRect(), (Rect{160, 20, 50, 20}));
    // The left edge belongs to the rectangle and the right edge does not, so a point on the border
    // of two neighbours is claimed by one of them.
    EXPECT_TRUE(label->screenRect().contains({160, 20}));
    EXPECT_FALSE(label->screenRect().contains({210, 20}));
}

TEST(RectTransformCodecTest, ReadsPairs) {
    Vector2 v;
    FieldCodec<Vector2>::read(v, Json::parse("[3, -4.5]"), NoRefs{});
    EXPECT_EQ(v, (Vector2{3, -4.5f}));
    // Too short, too long, a string among the numbers, and no array at all.
    for (const char* bad : {"[1]", "[1, 2, 3]", "[\"a\", 1]", "1"})
        EXPECT_THROW(FieldCodec<Vector2>::read(v, Json::parse(bad), NoRefs{}), FieldError) << bad;
}

// --- fill ------------------------------------------------------------------------------------

struct FillCase {
    const char* what;
    float start;
    float change;  // added
    float expected;
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, StaysWithinZeroAndOne) {
    World world;
    auto* img = world.CreateGameObject("Bar")->AddComponent<Image>();
    img->fillAmount = GetParam().start;
    // The limit applies at each store, not to the final sum: 5 is held as 1 before the change is
    // added, while limiting only at the end would turn 4.75 into 1.
    img->fillAmount += GetParam().change;
    float f = img->fillAmount;
    EXPECT_FLOAT_EQ(f, GetParam().expected);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN compares false with every number, so a limit made of plain comparisons can let it through;
// the table wants it stored as 0.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Values, FillTest,
    ::testing::Values(FillCase{"inside", 0.25f, 0.5f, 0.75f}, FillCase{"past one", 0.99f, 0.03f, 1.f},
                      FillCase{"below zero", 0.01f, -0.05f, 0.f}, FillCase{"assigned above", 2.f, 0.f, 1.f},
                      FillCase{"assigned negative", -1.f, 0.f, 0.f},
                      FillCase{"back from the top", 5.f, -0.25f, 0.75f},  // 5 was already 1
                      FillCase{"infinite", kInf, 0.f, 1.f}, FillCase{"not a number", kNaN, 0.f, 0.f}),
    [](const auto& info) {
        std::string n;
        for (const char* p = info.param.what; *p; ++p) n += std::isalnum(*p) ? *p : '_';
        return n;
    });

// A number out of range in a file is limited without complaint, as an assignment in code is, but a
// value of the wrong type is an error.
TEST(FillCodecTest, FileValuesAreBroughtInside) {
    World world;
    TypeRegistry::add<Image>("Image");
    auto* img = world.CreateGameObject("Bar")->AddComponent<Image>();
    const FieldInfo* f = img->typeInfo()->field("fillAmount");
    f->read(*img, Json(1.5), NoRefs{});
    EXPECT_FLOAT_EQ(img->fillAmount, 1.f);
    f->read(*img, Json(0.4), NoRefs{});
    // Compared with 0.4f because the field holds a float: widened to double, that is not the same
    // number as the double 0.4.
    EXPECT_EQ(f->inspect(*img).plain, Json(0.4f));
    EXPECT_THROW(f->read(*img, Json("full"), NoRefs{}), FieldError);
}

// --- buttons ---------------------------------------------------------------------------------

TEST(ButtonShortcutCodecTest, TakesKeyNamesOrNothingAndRefusesAnythingElse) {
    World world;
    TypeRegistry::add<Button>("Button");
    auto* b = world.CreateGameObject("Pause")->AddComponent<Button>();
    const FieldInfo* f = b->typeInfo()->field("shortcut");
    f->read(*b, Json("escape"), NoRefs{});
    EXPECT_EQ(b->shortcut.names, std::vector<std::string>{"escape"});
    f->read(*b, Json::parse(R"(["escape", "p"])"), NoRefs{});
    // The listed keys are alternatives, not a combination: each one matches by itself.
    EXPECT_TRUE(b->shortcut.matches(Key::Escape) && b->shortcut.matches(Key::P));
    EXPECT_EQ(f->inspect(*b).plain, Json::parse(R"(["escape", "p"])"));
    f->read(*b, Json(""), NoRefs{});
    EXPECT_TRUE(b->shortcut.empty());
    // One bad entry spoils a whole list: "p" is a known name, yet the list that pairs it with
    // "esc" is refused.
    for (const char* bad : {"\"esc\"", "\"Q\"", "3", "null", "[\"p\", \"esc\"]", "[3]"})
        EXPECT_THROW(f->read(*b, Json::parse(bad), NoRefs{}), FieldError) << bad;
}

// Target for the bindings. The counters show how often a press got through, Broken stands for a
// handler that throws, and Say is described so that it can be refused for its parameter and not as
// an unknown name.
class MenuScript : public Behaviour {
public:
    int pauses = 0;
    int resumes = 0;
    void Pause() { ++pauses; }
    void Resume() { ++resumes; }
    void Broken() { throw MissingReference("the panel"); }
    void Say(const std::string&) {}
    static void describe(Describe<MenuScript>& d) {
        d.method("Pause", &MenuScript::Pause);
        d.method("Resume", &MenuScript::Resume);
        d.method("Broken", &MenuScript::Broken);
        d.method("Say", &MenuScript::Say);
    }
};

// The button sits under the canvas and the script on a separate object, so a test can switch off
// the button's parent or destroy the target without touching the other.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::add<Button>("Button");
        TypeRegistry::add<Text>("Text");
        TypeRegistry::add<MenuScript>("UiTestMenuScript");
        // Some tests count log lines exactly, so lines left by an earlier test must not be there.
        Log::Reset();
        canvas_ = world_.CreateGameObject("Canvas");
        manager_ = world_.CreateGameObject("Manager");
        script_ = manager_->AddComponent<MenuScript>();
        button_ = world_.CreateGameObject("PauseButton", canvas_)->AddComponent<Button>();
        refs_.ids["#manager"] = manager_;
        refs_.ids["#canvas"] = canvas_;
    }
    // Fills onClick through the field's reader, so the targets are resolved and the bindings
    // checked here, before any press.
    void bind(const char* json) {
        button_->typeInfo()->field("onClick")->read(*button_, Json::parse(json), refs_);
    }

    World world_;
    IdRefs refs_;
    GameObject* canvas_ = nullptr;
    GameObject* manager_ = nullptr;
    MenuScript* script_ = nullptr;
    Button* button_ = nullptr;
};

TEST_F(ButtonTest, PressCallsEachBoundMethodOnce) {
    bind(R"([{"target": "#manager", "component": "UiTestMenuScript", "method": "Pause"},
             {"target": "#manager", "component": "UiTestMenuScript", "method": "Resume"}])");
    ASSERT_EQ(button_->onClick.size(), 2u);
    EXPECT_TRUE(button_->press());
    EXPECT_EQ(script_->pauses, 1);
    EXPECT_EQ(script_->resumes, 1);
    EXPECT_TRUE(button_->press());
    EXPECT_EQ(script_->pauses, 2);
}

TEST_F(ButtonTest, DoesNothingWhenInactiveOrNotInteractable) {
    bind(R"([{"target": "#manager", "component": "UiTestMenuScript", "method": "Pause"}])");
    // The button itself stays active; being under an inactive parent is enough to refuse the
    // press.
    canvas_->SetActive(false);  // the parent panel is switched off
    EXPECT_FALSE(button_->press());
    canvas_->SetActive(true);
    button_->interactable = false;
    EXPECT_FALSE(button_->press());
    EXPECT_EQ(script_->pauses, 0);
    EXPECT_EQ(button_->currentColor(), button_->disabledColor);
    button_->interactable = true;
    EXPECT_TRUE(button_->press());
    EXPECT_EQ(script_->pauses, 1);
}

// An exception from one binding must neither leave press() nor stop the bindings after it, and
// press() still returns true.
TEST_F(ButtonTest, AFailingBindingIsLoggedAndTheRestStillRun) {
    bind(R"([{"target": "#manager", "component": "UiTestMenuScript", "method": "Broken"},
             {"target": "#manager", "component": "UiTestMenuScript", "method": "Pause"}])");
    EXPECT_TRUE(button_->press());
    EXPECT_EQ(script_->pauses, 1);
    // Taking the lines also empties the log, so each later count covers just the presses since.
    auto lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the panel"), std::string::npos);

    world_.Destroy(manager_);
    // A frame runs between the destruction and the next press, so the bindings meet a target that
    // is already gone.
    world_.Frame(0.1f);
    EXPECT_TRUE(button_->press());
    lines = Log::Take();
    // One line per binding, as both pointed at the destroyed object.
    ASSERT_EQ(lines.size(), 2u);
    for (auto& line : lines) EXPECT_NE(line.find("gone"), std::string::npos) << line;
    EXPECT_TRUE(button_->press());
    EXPECT_TRUE(Log::Take().empty());  // said once, not at every click
}

// Each row breaks one thing, and the error has to mention the culprit, so that whoever edits the
// scene file can find it. For "#canvas" the expected word is the object's name, "Canvas": the
// search is case-sensitive, so echoing the id would not do.
TEST_F(ButtonTest, BindingsAreCheckedWhenRead) {
    struct Bad {
        const char* json;
        const char* mentions;
    };
    for (const Bad& bad : {
             Bad{R"({"target": "#manager", "component": "GuiManager", "method": "Pause"})", "GuiManager"},
             Bad{R"({"target": "#manager", "component": "UiTestMenuScript", "method": "Quit"})", "Quit"},
             Bad{R"({"target": "#manager", "component": "UiTestMenuScript", "method": "Say"})", "no argument"},
             Bad{R"({"target": "#canvas", "component": "UiTestMenuScript", "method": "Pause"})", "Canvas"},
             Bad{R"({"target": "#nobody", "component": "UiTestMenuScript", "method": "Pause"})", "#nobody"},
             Bad{R"({"target": null, "component": "UiTestMenuScript", "method": "Pause"})", "target"},
             Bad{R"({"component": "UiTestMenuScript", "method": "Pause"})", "target"},
             Bad{R"({"target": "#manager", "method": "Pause"})", "component"},
             Bad{R"({"target": "#manager", "component": "UiTestMenuScript", "method": "Pause", "when": 1})", "when"},
             Bad{R"("Pause")", "expected"},
         }) {
        SCOPED_TRACE(bad.json);
        Json list = Json::array({Json::parse(bad.json)});
        try {
            button_->typeInfo()->field("onClick")->read(*button_, list, refs_);
            // Records the failure without leaving the loop, so the remaining rows are still tried.
            ADD_FAILURE() << "read without complaint";
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.mentions), std::string::npos) << e.what();
        }
    }
    // No refused binding may stay behind in the list.
    EXPECT_TRUE(button_->onClick.empty());
}

TEST_F(ButtonTest, ShowsBindingsAsTheConsoleNamesObjects) {
    bind(R"([{"target": "#manager", "component": "UiTestMenuScript", "method": "Pause"}])");
    Value v = button_->typeInfo()->field("onClick")->inspect(*button_);
    ASSERT_EQ(v.list.size(), 1u);
    // The target is shown as "@" and the object's name, not as the "#manager" id it was read from.
    EXPECT_EQ(v.list[0].plain,
              Json::parse(R"({"target": "@Manager", "component": "UiTestMenuScript", "method": "Pause"})"));
}

// Instantiate has to redirect a target inside the copied tree to its counterpart in the copy. If
// it kept the old target, the original's count would be 1 and the copy's 0.
TEST_F(ButtonTest, ACopiedPanelCallsItsOwnCopy) {
    // The button lives inside the panel it acts on, as prefabs are built.
    script_ = canvas_->AddComponent<MenuScript>();
    bind(R"([{"target": "#canvas", "component": "UiTestMenuScript", "method": "Pause"}])");
    GameObject* copy = world_.Instantiate(*canvas_);
    auto* copiedButton = copy->Find("PauseButton")->GetComponent<Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_TRUE(copiedButton->press());
    EXPECT_EQ(copy->GetComponent<MenuScript>()->pauses, 1);
    EXPECT_EQ(script_->pauses, 0);
}

TEST_F(ButtonTest, LooksFollowThePointer) {
    EXPECT_EQ(button_->currentColor(), button_->normalColor);
    button_->hovered = true;
    EXPECT_EQ(button_->currentColor(), button_->highlightedColor);
    // hovered is still set here, so this also checks that the pressed colour wins over the
    // highlight.
    button_->pressedLook = true;
    EXPECT_EQ(button_->currentColor(), button_->pressedColor);
}

}  // namespace
}  // namespace nextstop
