// The settings panel's scheme buttons: each picks exactly one scheme, lets play go on at once
// with the panel still shown, and marks its button in the level's own button order; and the
// HUD's start, which switches the buttons on beside a scheme chosen in the front end.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GuiManagerFixture.h"
#include "level/GuiManager.h"
#include "platform/Image.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "vehicle/ControlSelection.h"
#include "vehicle/SteeringScheme.h"

namespace nextstop::testing {
namespace {

using Strings = std::vector<std::string>;

std::string colourName(const Color& c) {
    if (c == Color::green()) return "green";
    if (c == Color::black()) return "black";
    return "other";
}

class SettingsSchemes : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        loadLevel();
    }
    void press(const std::string& handler) { TypeRegistry::find("GuiManager")->method(handler)->call(hud()); }
    Strings colours() {
        Strings out;
        for (const char* button : {"CtrlButtons", "CtrlTilt", "CtrlWheel"})
            out.push_back(colourName(object(button).GetComponent<Image>()->color));
        return out;
    }
};

struct Choice {
    const char* handler;
    bool simple, tilt, steering;
    Strings colours;  // buttons, tilt, wheel
    friend void PrintTo(const Choice& c, std::ostream* os) { *os << c.handler; }
};

class SettingsSchemeHandler : public SettingsSchemes, public ::testing::WithParamInterface<Choice> {};

TEST_P(SettingsSchemeHandler, PicksOneSchemeAndPlaysOnWithThePanelStillShown) {
    const Choice& c = GetParam();
    hud().setting();
    ASSERT_EQ(Time::timeScale, 0.f);
    ControlSelection::simple = ControlSelection::tilt = ControlSelection::steering = true;
    for (auto& image : hud().changeBtnColors) image->color = Color::white();
    press(c.handler);
    EXPECT_EQ(ControlSelection::simple, c.simple);
    EXPECT_EQ(ControlSelection::tilt, c.tilt);
    EXPECT_EQ(ControlSelection::steering, c.steering);
    EXPECT_EQ(colours(), c.colours);
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(GuiManager::isControl);
    EXPECT_TRUE(active("SettingsPanel")) << "only its back button closes it";
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, SettingsSchemeHandler,
    ::testing::Values(Choice{"ButtonSelected", true, false, false, {"green", "black", "black"}},
                      Choice{"TiltSelected", false, true, false, {"black", "green", "black"}},
                      Choice{"SteeringSelected", false, false, true, {"black", "black", "green"}}),
    [](const auto& info) { return std::string(info.param.handler); });

TEST_F(SettingsSchemes, TheWheelChosenInThePanelStaysWhilePlayGoesOn) {
    hud().setting();
    press("SteeringSelected");
    EXPECT_EQ(chooseSteering({true, false}), (SteeringSwitches{false, true}));
    // The panel still open but play running: a pause now takes the wheel away.
    hud().Pause();
    EXPECT_EQ(chooseSteering({false, true}), (SteeringSwitches{false, false}));
}

// --- the HUD's start beside a scheme chosen in the front end -------------------------------------

struct Earlier {
    const char* name;
    bool tilt, steering;
    SteeringSwitches steers;  // what the bus's controller then does in play
    friend void PrintTo(const Earlier& c, std::ostream* os) { *os << c.name; }
};

class LevelStartScheme : public HudFixture, public ::testing::WithParamInterface<Earlier> {};

TEST_P(LevelStartScheme, SwitchesTheButtonsOnAndKeepsTheEarlierChoiceInForce) {
    const Earlier& e = GetParam();
    ControlSelection::simple = false;
    ControlSelection::tilt = e.tilt;
    ControlSelection::steering = e.steering;
    load("Level1");
    EXPECT_TRUE(ControlSelection::simple);
    EXPECT_EQ(ControlSelection::tilt, e.tilt);
    EXPECT_EQ(ControlSelection::steering, e.steering);
    EXPECT_EQ(colourName(object("CtrlButtons").GetComponent<Image>()->color), "green");
    EXPECT_EQ(chooseSteering({}), e.steers);
}

INSTANTIATE_TEST_SUITE_P(Schemes, LevelStartScheme,
                         ::testing::Values(Earlier{"Nothing", false, false, {false, false}},
                                           Earlier{"Tilt", true, false, {true, false}},
                                           Earlier{"Wheel", false, true, {false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nextstop::testing
