// Horn zones: the bus driving in, and any body leaving, sounds one of the zone's horns at
// random, cutting off a horn still sounding.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Math.h"
#include "support/LevelFixture.h"
#include "vehicle/hornBlow.h"

namespace nextstop::testing {
namespace {

// Moves bodies in and out of the horn zone of a loaded Level1 and reads the zone's AudioSource to
// learn what sounded. kInZone is the spot inside the volume and leave() carries a body clear of
// it; both go through moveTo(), which runs the level on so the crossing can be noticed. A body has
// to be moved in before it can leave. The random generator is seeded before each load, so the
// choice of horns repeats from run to run.
const Vector3 kInZone{0, 1, 120};

class HornZone : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Random::InitState(7);
        load("Level1");
        // Fetched only after load(), because the zone and its source come with the level.
        horn = object("HornZone").GetComponent<AudioSource>();
    }
    void moveTo(const std::string& body, Vector3 at) {
        object(body).setPosition(at);
        run(1);
    }
    void leave(const std::string& body) { moveTo(body, {-20, 1, 160}); }

    AudioSource* horn = nullptr;
};

TEST_F(HornZone, UsesTheAudioSourceOfItsOwnObject) {
    EXPECT_EQ(object("HornZone").GetComponent<hornBlow>()->audioSource.get(), horn);
    EXPECT_FALSE(horn->isPlaying()) << "silent until something crosses it";
}

struct Crossing {
    const char* name;
    const char* body;
    bool leaving;  // else entering
    bool sounds;
};

class HornCrossing : public HornZone, public ::testing::WithParamInterface<Crossing> {};

TEST_P(HornCrossing, SoundsForTheBusComingInAndAnythingGoingOut) {
    const Crossing& c = GetParam();
    moveTo(c.body, kInZone);
    if (c.leaving) {
        // The bus has already set off a horn by entering; without this stop, that horn would still
        // be playing and the check on leaving would prove nothing.
        horn->Stop();
        leave(c.body);
    }
    EXPECT_EQ(horn->isPlaying(), c.sounds);
    if (c.sounds) {
        // The choice is random, so either clip is accepted.
        EXPECT_TRUE(horn->clip.name == "Horn1" || horn->clip.name == "Horn2") << horn->clip.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, HornCrossing,
                         ::testing::Values(Crossing{"BusEnters", "Bus0", false, true},
                                           Crossing{"BusLeaves", "Bus0", true, true},
                                           Crossing{"CrateEnters", "Crate", false, false},
                                           Crossing{"CrateLeaves", "Crate", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HornZone, ANewHornCutsOffTheOneStillSounding) {
    moveTo("Bus0", kInZone);
    runSeconds(0.5);
    ASSERT_TRUE(horn->isPlaying());
    // The old horn must be well past 0.4 s, or a time below 0.05 s after the next crossing
    // wouldn't show a restart.
    ASSERT_GT(horn->time(), 0.4f);
    leave("Bus0");
    EXPECT_TRUE(horn->isPlaying());
    EXPECT_LT(horn->time(), 0.05f) << "played again from its beginning";
    EXPECT_EQ(horn->voices().size(), 1u) << "one horn at a time";
}

TEST_F(HornZone, ChoosesAmongAllItsHorns) {
    std::set<std::string> heard;
    // The crate is silent going in, so each round draws one horn, on leaving. With two equally
    // likely horns, 30 rounds would miss one of them with a chance of 2 in 2^30.
    for (int i = 0; i < 30; ++i) {
        moveTo("Crate", kInZone);
        leave("Crate");
        heard.insert(horn->clip.name);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Horn1", "Horn2"}));
}

}  // namespace
}  // namespace nextstop::testing
