// The menu's control-scheme chooser: its creation puts the buttons on (the first one of the
// process also clears any other scheme), and its three handlers pick exactly one scheme and
// mark its button green, in the menu's own button order.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Reflection.h"
#include "support/LevelFixture.h"
#include "vehicle/ControlSelection.h"

namespace nextstop::testing {
namespace {

std::string colourName(const Color& c) {
    if (c == Color::green()) return "green";
    if (c == Color::black()) return "black";
    return "other";
}

class MenuChooser : public LevelFixture {
protected:
    // A chooser with its three button images (button, wheel, tilt), each starting red so a
    // colour left alone shows; Awake runs as the objects join the world.
    ControlSelection& build() {
        TypeRegistry::add<ControlSelection>("ControlSelection");
        std::vector<std::unique_ptr<GameObject>> made;
        std::vector<Image*> images;
        for (const char* name : {"BtnButtons", "BtnWheel", "BtnTilt"}) {
            made.push_back(world->makeStaged(name));
            images.push_back(made.back()->AddComponent<Image>());
            images.back()->color = kRed;
        }
        made.push_back(world->makeStaged("Chooser"));
        auto* chooser = made.back()->AddComponent<ControlSelection>();
        for (Image* image : images) chooser->changeBtnColors.push_back(image);
        world->adopt(std::move(made));
        return *chooser;
    }
    void press(ControlSelection& chooser, const std::string& handler) {
        TypeRegistry::find("ControlSelection")->method(handler)->call(chooser);
    }
    std::vector<std::string> colours(const ControlSelection& chooser) {
        std::vector<std::string> out;
        for (auto& image : chooser.changeBtnColors) out.push_back(colourName(image->color));
        return out;
    }

    static constexpr Color kRed{1, 0, 0, 1};
};

// --- at creation ------------------------------------------------------------------------------

struct Creation {
    const char* name;
    bool isOnce, tilt, steering;              // before
    bool expectTilt, expectSteering;          // after; simple and isOnce are always true
    friend void PrintTo(const Creation& c, std::ostream* os) { *os << c.name; }
};

class MenuChooserCreation : public MenuChooser, public ::testing::WithParamInterface<Creation> {};

TEST_P(MenuChooserCreation, SwitchesTheButtonsOnAndClearsOtherSchemesOnlyTheFirstTime) {
    const Creation& c = GetParam();
    ControlSelection::isOnce = c.isOnce;
    ControlSelection::tilt = c.tilt;
    ControlSelection::steering = c.steering;
    build();
    EXPECT_TRUE(ControlSelection::simple);
    EXPECT_TRUE(ControlSelection::isOnce);
    EXPECT_EQ(ControlSelection::tilt, c.expectTilt);
    EXPECT_EQ(ControlSelection::steering, c.expectSteering);
}

INSTANTIATE_TEST_SUITE_P(Flags, MenuChooserCreation,
                         ::testing::Values(Creation{"FreshLaunch", false, false, false, false, false},
                                           Creation{"FirstClearsTilt", false, true, false, false, false},
                                           Creation{"FirstClearsWheel", false, false, true, false, false},
                                           Creation{"LaterKeepsTilt", true, true, false, true, false},
                                           Creation{"LaterKeepsWheel", true, false, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuChooser, CreationColoursOnlyTheButtonModeImage) {
    ControlSelection& chooser = build();
    EXPECT_EQ(colours(chooser), (std::vector<std::string>{"green", "other", "other"}));
    EXPECT_EQ(chooser.changeBtnColors.at(1)->color, kRed);
    EXPECT_EQ(chooser.changeBtnColors.at(2)->color, kRed);
}

TEST_F(MenuChooser, ASchemeChosenOnOneVisitSurvivesTheNextVisit) {
    press(build(), "TiltSelected");
    // Back in the front end: a new chooser is created.
    build();
    EXPECT_TRUE(ControlSelection::tilt);
    EXPECT_TRUE(ControlSelection::simple) << "set beside tilt; tilt wins when steering";
    EXPECT_FALSE(ControlSelection::steering);
}

// --- the handlers -----------------------------------------------------------------------------

struct Choice {
    const char* handler;
    bool simple, tilt, steering;
    std::vector<std::string> colours;  // button, wheel, tilt
    friend void PrintTo(const Choice& c, std::ostream* os) { *os << c.handler; }
};

class MenuChooserHandler : public MenuChooser, public ::testing::WithParamInterface<Choice> {};

TEST_P(MenuChooserHandler, PicksExactlyOneSchemeAndMarksItsButton) {
    const Choice& c = GetParam();
    ControlSelection& chooser = build();
    // Start from every flag set and every image red, so each write shows.
    ControlSelection::simple = ControlSelection::tilt = ControlSelection::steering = true;
    for (auto& image : chooser.changeBtnColors) image->color = kRed;
    press(chooser, c.handler);
    EXPECT_EQ(ControlSelection::simple, c.simple);
    EXPECT_EQ(ControlSelection::tilt, c.tilt);
    EXPECT_EQ(ControlSelection::steering, c.steering);
    EXPECT_EQ(colours(chooser), c.colours);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, MenuChooserHandler,
    ::testing::Values(Choice{"ButtonSelected", true, false, false, {"green", "black", "black"}},
                      Choice{"TiltSelected", false, true, false, {"black", "black", "green"}},
                      Choice{"SteeringSelected", false, false, true, {"black", "green", "black"}}),
    [](const auto& info) { return std::string(info.param.handler); });

TEST_F(MenuChooser, HandlersLeaveTimeAndTheOnceGuardAlone) {
    ControlSelection& chooser = build();
    Time::timeScale = 0.f;
    press(chooser, "SteeringSelected");
    EXPECT_EQ(Time::timeScale, 0.f) << "only the level's chooser resumes play";
    EXPECT_TRUE(ControlSelection::isOnce);
}

}  // namespace
}  // namespace nextstop::testing
