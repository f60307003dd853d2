// How a level played headless ends: as failed, at once and with the reason, when the game asks
// for a scene that cannot be loaded; as completed when its last panel shows.

#include "console/PlayReport.h"

#include <gtest/gtest.h>

#include "ConsoleScene.h"
#include "passengers/CompleteScript.h"
#include "passengers/InBusUnLoad.h"
#include "platform/Behaviour.h"
#include "platform/Time.h"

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

// A level where a finish gate follows the terminus ends at the gate: the delivery's panel,
// shown first, only sends the bus on. Without a gate the delivery ends it.
class PanelsInTurn : public Behaviour {
public:
    GameObject* delivered = nullptr;
    GameObject* finished = nullptr;
    void Update() override {
        seconds += Time::deltaTime;
        if (seconds >= 1) delivered->SetActive(true);
        if (finished && seconds >= 2) finished->SetActive(true);
    }
    float seconds = 0;
};

struct EndingCase {
    const char* name;
    bool gate;
    const char* summary;  // a frame after the last panel: the report lets the unlock step run
};

class PlayReportEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(PlayReportEnding, EndsAtTheGateWhenThereIsOne) {
    const bool gate = GetParam().gate;
    StaticRegistry::restoreAll();
    PlayerPrefs::Use(nullptr);
    World world;
    world.setSceneList({"Route"});
    world.setSceneBuilder([gate](World& w, const std::string&, std::vector<std::unique_ptr<GameObject>>& out,
                                 std::string&) {
        SceneMaker make(w, out);
        GameObject* delivered = make.object("Delivered");
        delivered->SetActive(false);
        make.object("Unload")->AddComponent<InBusUnLoad>()->gameComplete = delivered;
        auto* turns = make.object("Turns")->AddComponent<PanelsInTurn>();
        turns->delivered = delivered;
        if (gate) {
            GameObject* finished = make.object("Finished");
            finished->SetActive(false);
            make.object("Gate")->AddComponent<CompleteScript>()->levelcomplete = finished;
            turns->finished = finished;
        }
        return true;
    });
    ASSERT_TRUE(world.loadNow("Route"));
    std::ostringstream out;
    PlayReport report(world, out);
    EXPECT_EQ(report.play(0.1f, 10), 0);
    EXPECT_EQ(report.outcome(), PlayReport::Outcome::Completed);
    EXPECT_NE(out.str().find(GetParam().summary), std::string::npos) << out.str();
    StaticRegistry::restoreAll();
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayReportEnding,
                         ::testing::Values(EndingCase{"delivery", false, "completed Route: 0 points, game time 1.1 s"},
                                           EndingCase{"gate", true, "completed Route: 0 points, game time 2.1 s"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nextstop::consoletest
