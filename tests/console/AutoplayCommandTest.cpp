// `autoplay on|off`: switches the autopilot, placing one in the scene the first time, and
// says so when the word is neither.

#include <gtest/gtest.h>

#include "ConsoleScene.h"
#include "vehicle/Autopilot.h"

namespace nextstop::consoletest {
namespace {

struct AutoplayCase {
    const char* script;
    int exitCode;
    bool on;
    // Counted after the script ends, so a repeated `autoplay on` that placed a second one would
    // show as 2.
    size_t autopilots;
    const char* diagnostic;
    friend void PrintTo(const AutoplayCase& c, std::ostream* os) { *os << c.script; }
};

class AutoplayCommand : public ConsoleFixture, public ::testing::WithParamInterface<AutoplayCase> {
protected:
    void SetUp() override {
        // registerTypes leaves Autopilot out, so it is added here for the scripts that name
        // Autopilot.on.
        TypeRegistry::add<Autopilot>("Autopilot");
        ConsoleFixture::SetUp();
    }
    size_t autopilots() const {
        size_t n = 0;
        // Name and component must both match; an object merely called Autopilot does not count.
        for (auto& o : world.objects())
            if (o->name == "Autopilot" && o->GetComponent<Autopilot>()) ++n;
        return n;
    }
};

TEST_P(AutoplayCommand, SwitchesTheAutopilot) {
    const AutoplayCase& c = GetParam();
    EXPECT_EQ(run(c.script), c.exitCode) << console->diagnostic();
    EXPECT_EQ(Autopilot::on, c.on);
    EXPECT_EQ(autopilots(), c.autopilots);
    EXPECT_EQ(console->diagnostic(), c.diagnostic);
}

// The first `off` case shows that switching off places nothing, while `on` then `off` leaves the
// placed object behind. The three bad lines exit 2 with the switch still false and no autopilot
// made.
INSTANTIATE_TEST_SUITE_P(
    Words, AutoplayCommand,
    ::testing::Values(
        AutoplayCase{"autoplay on\nexpect Autopilot.on true\n", 0, true, 1, ""},
        AutoplayCase{"autoplay on\nautoplay on\n", 0, true, 1, ""},
        AutoplayCase{"autoplay on\nautoplay off\nexpect Autopilot.on false\n", 0, false, 1, ""},
        AutoplayCase{"autoplay off\n", 0, false, 0, ""},
        AutoplayCase{"autoplay yes\n", 2, false, 0, "line 1: autoplay needs on or off, got yes"},
        AutoplayCase{"autoplay\n", 2, false, 0, "line 1: missing argument, expected: autoplay on|off"},
        AutoplayCase{"autoplay on off\n", 2, false, 0, "line 1: too many words, expected: autoplay on|off"}));

using AutoplayScenes = ConsoleFixture;

TEST_F(AutoplayScenes, PlacesAFreshAutopilotInEachScene) {
    TypeRegistry::add<Autopilot>("Autopilot");
    // A load lands at the end of the next frame, so `frames 1` must stand between it and the
    // second `autoplay on`; without it that line would still act on Fixture.
    ASSERT_EQ(run("autoplay on\nload Second\nframes 1\nautoplay on\n"
                  "expect @Autopilot.Autopilot.enabled true\n"),
              0)
        << console->diagnostic();
    EXPECT_TRUE(Autopilot::on);
}

}  // namespace
}  // namespace nextstop::consoletest
