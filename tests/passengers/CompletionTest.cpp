// Level completion: the bus driving into the finish volume, or the passengers delivered at
// the destination, shows a completion panel, credits points and opens the next level.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "level/LevelOutcome.h"
#include "level/levelFail.h"
#include "passengers/InBusUnLoad.h"
#include "passengers/PassengerFixture.h"
#include "platform/Behaviour.h"

namespace nextstop::testing {
namespace {

namespace fs = std::filesystem;

// Every test starts in a freshly loaded Level1 and ends the level through one of two helpers:
// driveIntoFinish puts the bus in the finish volume, deliverFour brings figures to the
// destination. Results are read back from the panels and from PlayerPrefs.
class CompletionTest : public PassengerFixture {
protected:
    void SetUp() override {
        PassengerFixture::SetUp();
        load("Level1");
    }
    // The guard matters because scenesDir_ stays empty unless useLevelAs ran; only then is there a
    // folder to delete, and it goes after the fixture has finished with it.
    void TearDown() override {
        PassengerFixture::TearDown();
        if (!scenesDir_.empty()) fs::remove_all(scenesDir_);
    }

    Vector3 at(const char* name) { return object(name).position(); }
    Ref<GameObject> figure(Vector3 where) {
        return world->Instantiate(object("FigureA"), where, Quaternion::identity());
    }
    bool shown(const char* name) { return object(name).activeSelf(); }
    int score() { return PlayerPrefs::GetInt("score"); }
    // Dereferences the tagged object without a check, so it may be called only while a Music
    // object exists. The test that removes the player asks FindWithTag directly instead.
    AudioSource& music() { return *world->FindWithTag("Music")->GetComponent<AudioSource>(); }

    // The bus is set down in the volume rather than driven there; the two frames let the entry
    // register and the completion run.
    void driveIntoFinish() {
        object("Bus0").setPosition(at("Finish"));
        run(2);
    }
    // Sets four figures down around (3, 1, 250) and steps until the unload volume reports
    // completion, giving up after 600 frames. A failed assertion leaves only this helper, so the
    // calling test carries on with its own checks.
    void deliverFour() {
        for (Vector3 p : {Vector3{3, 1, 248}, Vector3{3, 1, 250}, Vector3{3, 1, 252}, Vector3{2, 1, 250}}) figure(p);
        InBusUnLoad& unload = *object("Unload").GetComponent<InBusUnLoad>();
        for (int i = 0; i < 600 && !unload.completed; ++i) run(1);
        ASSERT_TRUE(unload.completed);
        run(1);  // the next level opens a frame later
    }
    // Lock keys written so far, "Lock1" to "Lock16".
    std::vector<std::string> locksWritten() {
        std::vector<std::string> out;
        // Tests that the key exists, not its value, so a lock written as 0 would be listed too.
        // Going up to 16 catches a Lock16 written by mistake after Level15.
        for (int n = 1; n <= 16; ++n)
            if (PlayerPrefs::HasKey("Lock" + std::to_string(n))) out.push_back("Lock" + std::to_string(n));
        return out;
    }

    // The fixture's Level1 under other scene names, in a folder of its own.
    void useLevelAs(const std::vector<std::string>& names) {
        // Each name gets its own copy of the same Level1.json, so any difference between the
        // scenes comes from the name alone. Call this before load, since it replaces the world.
        const fs::path source = fs::path(NEXTSTOP_FIXTURES_DIR) / "passengers";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const fs::path dir = fs::path(::testing::TempDir()) / (std::string("nextstop-") + test->name());
        scenesDir_ = dir;
        // Clears what an interrupted run may have left, as fs::copy reports an error when the
        // target file already exists.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(source / "catalog.json", dir / "catalog.json");
        fs::copy(source / "prefabs", dir / "prefabs", fs::copy_options::recursive);
        std::ostringstream list;
        list << "{\"scenes\": [";
        for (size_t i = 0; i < names.size(); ++i) {
            fs::copy(source / "Level1.json", dir / (names[i] + ".json"));
            // The comma goes before every name but the first: Level1 and Level3 give {"scenes":
            // ["Level1", "Level3"]}.
            list << (i ? ", " : "") << '"' << names[i] << '"';
        }
        list << "]}";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before library.open reads the folder.
        std::ofstream(dir / "scenes.json") << list.str();
        world.reset();
        std::string error;
        ASSERT_TRUE(library.open(dir, error)) << error;
        world = std::make_unique<World>();
        library.install(*world);
    }

private:
    fs::path scenesDir_;
};

// What the game looks like at each moment something observable happens.
struct Timeline {
    std::vector<std::string> lines;
    // Takes the state at the moment of the call, so each line shows which effects had already
    // happened by then. A missing promo panel or music object reads as 0 instead of failing.
    void note(const std::string& what) {
        World& w = World::current();
        auto flag = [](bool b) { return b ? "1" : "0"; };
        GameObject* promo = w.Find("HUD/PromoPanel");
        GameObject* music = w.FindWithTag("Music");
        std::ostringstream s;
        s << what << " | promo " << flag(promo && promo->activeSelf()) << ", paused " << flag(AudioListener::pause)
          << ", music " << flag(music && music->GetComponent<AudioSource>()->isPlaying()) << ", scale "
          << Time::timeScale << ", score " << PlayerPrefs::GetInt("score") << ", Lock2 "
          << PlayerPrefs::GetInt("Lock2");
        lines.push_back(s.str());
    }
};

// Notes each request and never calls the callback it is given, so the flow under test gets no
// answer from an ad.
class TimelineAds final : public Ads {
public:
    explicit TimelineAds(Timeline& t) : timeline_(t) {}
    void request(AdRequest what, std::function<void()>) override {
        timeline_.note(std::string("ad ") + adRequestName(what));
    }

private:
    Timeline& timeline_;
};

class TimelineAnalytics final : public Analytics {
public:
    explicit TimelineAnalytics(Timeline& t) : timeline_(t) {}
    void record(const std::string& name, const std::string& argument) override {
        timeline_.note("event " + name + " " + argument);
    }

private:
    Timeline& timeline_;
};

// The panels are hidden when the probe is added, so OnEnable waits until a panel is shown;
// timeline must be set before that, as it is used unchecked.
class ShownProbe final : public Behaviour {
public:
    Timeline* timeline = nullptr;
    void OnEnable() override { timeline->note("shown " + gameObject().name); }
};

TEST_F(CompletionTest, TheBusAtTheFinishCompletesTheLevelStepByStep) {
    Timeline timeline;
    world->services().ads = std::make_unique<TimelineAds>(timeline);
    world->services().analytics = std::make_unique<TimelineAnalytics>(timeline);
    for (const char* panel : {"FinishPanel", "PromoPanel"})
        object(panel).AddComponent<ShownProbe>()->timeline = &timeline;
    ASSERT_TRUE(music().isPlaying());
    ASSERT_FALSE(shown("FinishPanel"));

    driveIntoFinish();
    // The order is the point. Both panels appear while time still runs and the score is 0; the
    // pause, the stopped music and the 200 points all come before the first ad; Lock2 is written
    // between the last ad and the analytics event.
    const std::vector<std::string> expected = {
        "shown FinishPanel | promo 0, paused 0, music 1, scale 1, score 0, Lock2 0",
        "shown PromoPanel | promo 1, paused 0, music 1, scale 1, score 0, Lock2 0",
        "ad small_banner_hide | promo 1, paused 1, music 0, scale 0, score 200, Lock2 0",
        "ad large_banner_show | promo 1, paused 1, music 0, scale 0, score 200, Lock2 0",
        "ad fullscreen | promo 1, paused 1, music 0, scale 0, score 200, Lock2 0",
        "event level_complete 1 | promo 1, paused 1, music 0, scale 0, score 200, Lock2 1",
    };
    EXPECT_EQ(timeline.lines, expected);
    EXPECT_TRUE(shown("FinishPanel"));
    EXPECT_TRUE(shown("Map"));  // only a delivery hides the map
    EXPECT_FALSE(shown("CompletePanel"));
}

// Figures, and the bus's own volumes that reach the finish with it, finish nothing.
TEST_F(CompletionTest, OnlyTheBusFinishesTheLevel) {
    // The lower-case "player" shows that the tag must match exactly, case included.
    for (const char* tag : {"Human", "Untagged", "player"}) {
        SCOPED_TRACE(tag);
        auto f = figure({0, 1, 290});
        f->tag = tag;
        run(1);
        f->setPosition(at("Finish"));
        run(2);
        EXPECT_FALSE(shown("FinishPanel"));
        EXPECT_FALSE(shown("PromoPanel"));
        EXPECT_EQ(Time::timeScale, 1.f);
        EXPECT_FALSE(AudioListener::pause);
        EXPECT_TRUE(music().isPlaying());
        EXPECT_EQ(score(), 0);
        EXPECT_TRUE(locksWritten().empty());
        EXPECT_TRUE(events().empty());
        EXPECT_TRUE(ads().empty());
        // The figure must be gone before the next tag's turn, and the extra frame lets the removal
        // take effect.
        Destroy(f.get());
        run(1);
    }
    // The bus still completes the level afterwards, so the ignored figures have not used up its
    // one completion.
    driveIntoFinish();
    EXPECT_EQ(score(), 200);  // the bus's boarding and counting volumes came in with it
    EXPECT_EQ(events(), std::vector<std::string>{"level_complete 1"});
}

TEST_F(CompletionTest, WithoutAMusicPlayerTheFinishStillCompletes) {
    Destroy(world->FindWithTag("Music"));
    run(1);
    ASSERT_EQ(world->FindWithTag("Music"), nullptr);
    driveIntoFinish();
    EXPECT_TRUE(shown("FinishPanel"));
    EXPECT_TRUE(shown("PromoPanel"));
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_EQ(score(), 200);
    EXPECT_EQ(PlayerPrefs::GetInt("Lock2"), 1);
    EXPECT_EQ(ads(), (std::vector<std::string>{"small_banner_hide", "large_banner_show", "fullscreen"}));
    EXPECT_EQ(events(), std::vector<std::string>{"level_complete 1"});
}

// Delivery credits 800 and the finish adds 200, making 1000. Both open the same Lock2, so one key
// is written, and the single event comes from the finish.
TEST_F(CompletionTest, ALevelCompletedBothWaysCreditsBoth) {
    deliverFour();
    EXPECT_EQ(score(), 800);
    EXPECT_EQ(PlayerPrefs::GetInt("Lock2"), 1);
    driveIntoFinish();
    EXPECT_EQ(score(), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("Lock2"), 1);
    EXPECT_EQ(locksWritten(), std::vector<std::string>{"Lock2"});
    EXPECT_EQ(events(), std::vector<std::string>{"level_complete 1"});
    EXPECT_TRUE(shown("CompletePanel"));
    EXPECT_TRUE(shown("FinishPanel"));
}

// A level ends once: out of time, neither path credits or opens anything; completed, a fail
// volume no longer opens the respawn offer.
TEST_F(CompletionTest, OutOfTimeNeitherPathCompletes) {
    // Returns true because the level was still running; once a level is completed the same call
    // returns false, as ACompletedLevelCannotBeFailed checks.
    ASSERT_TRUE(LevelOutcome::runOutOfTime());
    // Places the figures by hand because deliverFour asserts that the delivery completes, which
    // must not happen here.
    for (Vector3 p : {Vector3{3, 1, 248}, Vector3{3, 1, 250}, Vector3{3, 1, 252}, Vector3{2, 1, 250}}) figure(p);
    run(30);
    driveIntoFinish();
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(locksWritten().empty());
    EXPECT_FALSE(shown("CompletePanel"));
    EXPECT_FALSE(shown("FinishPanel"));
    EXPECT_TRUE(events().empty());
}

TEST_F(CompletionTest, ACompletedLevelCannotBeFailed) {
    deliverFour();
    ASSERT_TRUE(LevelOutcome::completed);
    EXPECT_FALSE(LevelOutcome::runOutOfTime());
    object("Bus0").setPosition(at("FailZone"));
    run(2);
    EXPECT_FALSE(shown("RespawnPanel"));
    EXPECT_FALSE(levelFail::slider);
    load("Level1");
    EXPECT_FALSE(LevelOutcome::over()) << "the next level starts afresh";
}

TEST_F(CompletionTest, ReplayingAFinishedLevelCreditsAgainAndKeepsTheLaterLevelsOpen) {
    // Stands for a later level opened earlier on; the replay must leave it set. PlayerPrefs
    // outlive the load between the two finishes, so the score adds up to 200 + 200 = 400.
    PlayerPrefs::SetInt("Lock3", 1);
    driveIntoFinish();
    load("Level1");
    driveIntoFinish();
    EXPECT_EQ(score(), 400);
    EXPECT_EQ(locksWritten(), (std::vector<std::string>{"Lock2", "Lock3"}));
    EXPECT_EQ(PlayerPrefs::GetInt("Lock3"), 1);
}

// Both ways open the next level for levels 1 to 14; the last level and other scenes open
// nothing; only the finish reports the level as complete.
TEST_F(CompletionTest, WhatEachSceneOpens) {
    // An empty key means that no lock may be written at all, and an empty event that nothing is
    // reported.
    struct Case {
        std::string scene;
        std::optional<std::string> key;
        std::optional<std::string> event;
    };
    // The cases cover the edges: Level9 to Lock10 goes from one digit to two, Level14 is the last
    // to open another, Level15 reports but opens nothing, and FreeMode has no number to work from.
    const std::vector<Case> cases = {
        {"Level1", "Lock2", "level_complete 1"},    {"Level3", "Lock4", "level_complete 3"},
        {"Level7", "Lock8", "level_complete 7"},    {"Level8", "Lock9", "level_complete 8"},
        {"Level9", "Lock10", "level_complete 9"},   {"Level14", "Lock15", "level_complete 14"},
        {"Level15", std::nullopt, "level_complete 15"}, {"FreeMode", std::nullopt, std::nullopt},
    };
    std::vector<std::string> names;
    for (auto& c : cases) names.push_back(c.scene);
    useLevelAs(names);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::vector<std::string> keys = c.key ? std::vector<std::string>{*c.key} : std::vector<std::string>{};

        // Starts from empty preferences, here and again before the finish. Without the second
        // reset the finish would show 1000 points instead of 200, and a lock left by the delivery
        // would hide one the finish failed to write.
        PlayerPrefs::Use(nullptr);
        load(c.scene);
        ASSERT_EQ(world->sceneName(), c.scene);
        deliverFour();
        EXPECT_EQ(score(), 800);
        EXPECT_EQ(locksWritten(), keys) << "delivery";
        EXPECT_TRUE(events().empty());

        PlayerPrefs::Use(nullptr);
        load(c.scene);
        // Called only to discard the requests collected so far, so that the check below sees those
        // of the finish alone.
        ads();
        driveIntoFinish();
        EXPECT_EQ(score(), 200);
        EXPECT_TRUE(shown("FinishPanel"));
        EXPECT_EQ(locksWritten(), keys) << "finish";
        EXPECT_EQ(events(), c.event ? std::vector<std::string>{*c.event} : std::vector<std::string>{});
        EXPECT_EQ(ads(), (std::vector<std::string>{"small_banner_hide", "large_banner_show", "fullscreen"}));
    }
}

}  // namespace
}  // namespace nextstop::testing
