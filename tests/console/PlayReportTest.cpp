// A level played headless ends as failed, at once and with the reason, when the game asks
// for a scene that cannot be loaded.

#include "console/PlayReport.h"

#include <gtest/gtest.h>

#include "ConsoleScene.h"

namespace nextstop::consoletest {
namespace {

class PlayReportRefusal : public ConsoleFixture {};

TEST_F(PlayReportRefusal, ASceneTheGameCannotLoadEndsThePlayWithItsReason) {
    PlayReport report(world, out);
    world.requestLoad("Broken");  // as a button of the level would
    EXPECT_EQ(report.play(1.f / 60.f, 10), 1);
    Log::Take();
    EXPECT_EQ(report.outcome(), PlayReport::Outcome::Failed);
    EXPECT_EQ(out.str(), "failed Fixture: cannot load scene \"Broken\": Broken cannot be built, game time 0.0 s\n");
}

}  // namespace
}  // namespace nextstop::consoletest
