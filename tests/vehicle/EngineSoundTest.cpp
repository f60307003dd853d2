// The bus's sounds as numbers: the engine revs with speed and labours with the throttle, its
// loops crossfade without a dip, the reverse gear whines only in reverse, tyres only in a hard
// turn and the brakes only while they slow a moving bus.

#include "vehicle/EngineSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace nextstop::testing {
namespace {

// Checks the sound model by arithmetic alone: each test default-constructs an EngineSound, hands
// it a DrivingState and compares the numbers that come back, with no world, audio source or frame
// step involved. at() sets only speed and throttle; tests that need reversing, cornering or
// braking set those fields on the state afterwards. heardRpm() folds the loop gains back into one
// rev figure, so the blend can be compared between states just as rpm() is. Many limits are taken
// from the model's own fields, such as idleRpm and grip, so retuning those moves the expectation
// too.
DrivingState at(float speed, float throttle) {
    DrivingState s;
    s.speed = speed;
    s.throttle = throttle;
    return s;
}

// Revs standing for the loops' blend: each loop's revs weighted by its power.
float heardRpm(const EngineSound& e, const DrivingState& s) {
    // Squaring makes the weights powers: gains 0.6 and 0.8 on loops at 1000 and 2000 revs weigh
    // 0.36 and 0.64 and give 1640. If all gains were zero, 0/0 would be NaN and any EXPECT_LT on
    // it would fail.
    const std::vector<float> g = e.loopGains(s);
    float sum = 0, weight = 0;
    for (size_t i = 0; i < g.size(); ++i) {
        sum += g[i] * g[i] * e.loopRpm[i];
        weight += g[i] * g[i];
    }
    return sum / weight;
}

TEST(EngineSound, RevsRiseWithSpeedFromIdleToTheTop) {
    const EngineSound e;
    const DrivingState still = at(0, 0), half = at(7, 0.5f), top = at(14, 1);
    EXPECT_FLOAT_EQ(e.rpm(still), e.idleRpm);
    EXPECT_LT(e.rpm(still), e.rpm(half));
    EXPECT_FLOAT_EQ(e.rpm(top), e.maxRpm);
    // Speed 14 at full throttle already gives maxRpm, so 30 shows the revs are clamped there.
    EXPECT_FLOAT_EQ(e.rpm(at(30, 1)), e.maxRpm) << "never past the top";
    EXPECT_LT(heardRpm(e, still), heardRpm(e, half));
    EXPECT_LT(heardRpm(e, half), heardRpm(e, top));
    EXPECT_FLOAT_EQ(e.rpm(at(-4, 0)), e.rpm(at(4, 0))) << "backing up revs as driving on";
}

TEST(EngineSound, TheThrottleRevsAndLoadsTheEngineAtTheSameSpeed) {
    const EngineSound e;
    for (float speed : {0.f, 5.f, 10.f}) {
        // A strict comparison, so even at speed 10 the closed throttle must leave the revs short
        // of maxRpm.
        EXPECT_GT(e.rpm(at(speed, 1)), e.rpm(at(speed, 0))) << speed;
        EXPECT_GT(e.load(at(speed, 1)), e.load(at(speed, 0))) << speed;
    }
    EXPECT_GT(e.load(at(0, 0)), 0) << "idling is heard";
}

TEST(EngineSound, AtMostTwoNeighbouringLoopsSoundWithTheLoadsPower) {
    const EngineSound e;
    // A step of 0.25 is exact in binary, so the sweep lands on 16 without drift and runs beyond
    // the speed of 14 used as the top above.
    for (float speed = 0; speed <= 16; speed += 0.25f) {
        const DrivingState s = at(speed, 0.6f);
        const std::vector<float> g = e.loopGains(s);
        ASSERT_EQ(g.size(), e.loopRpm.size());
        std::vector<size_t> sounding;
        float power = 0;
        for (size_t i = 0; i < g.size(); ++i) {
            // The threshold counts rounding residue as silence, so a state resting on a single
            // loop isn't taken for two.
            if (g[i] > 1e-4f) sounding.push_back(i);
            power += g[i] * g[i];
        }
        ASSERT_FALSE(sounding.empty()) << speed;
        ASSERT_LE(sounding.size(), 2u) << speed;
        if (sounding.size() == 2) EXPECT_EQ(sounding[1], sounding[0] + 1) << speed;
        // Powers add, not gains: at a load of 0.5, gains of 0.3 and 0.4 fit, since the root of
        // 0.09 + 0.16 is 0.5.
        EXPECT_NEAR(std::sqrt(power), e.load(s), 1e-4f) << speed;
    }
}

TEST(EngineSound, TheGearsWhineOnlyInReverseAndMoreTheFasterTheyBack) {
    const EngineSound e;
    struct Case {
        float speed, throttle;
        bool reversing;
        bool heard;
    } cases[] = {
        {-3, 1, true, true}, {0, 1, true, true}, {-3, 0, true, true},
        {3, 1, false, false}, {-3, 1, false, false}, {0, 0, true, false},
    };
    // Reverse alone is not enough: it needs motion or throttle as well, so {0, 0, true} is silent
    // while {0, 1, true} and {-3, 0, true} are heard. Rolling backwards without reverse engaged
    // stays silent.
    for (const Case& c : cases) {
        DrivingState s = at(c.speed, c.throttle);
        s.reversing = c.reversing;
        EXPECT_EQ(e.whine(s, 4) > 0, c.heard) << c.speed << " " << c.throttle << " " << c.reversing;
    }
    DrivingState slow = at(-1, 0.5f), fast = at(-4, 0.5f);
    slow.reversing = fast.reversing = true;
    EXPECT_LT(e.whine(slow, 4), e.whine(fast, 4));
}

TEST(EngineSound, TyresScrubOnlyPastTheGripAndBrakesOnlyWhileSlowingABus) {
    const EngineSound e;
    DrivingState s = at(10, 0.5f);
    s.cornering = e.grip;
    EXPECT_EQ(e.tyres(s), 0);
    s.cornering = e.grip + e.squealSpan / 2;
    const float some = e.tyres(s);
    // Three spans past the grip is far beyond full scrub, so the result must stop at 1.
    s.cornering = e.grip + 3 * e.squealSpan;
    EXPECT_GT(some, 0);
    EXPECT_GT(e.tyres(s), some);
    EXPECT_FLOAT_EQ(e.tyres(s), 1);
    // Cornering is still far past the grip here, so only the lack of speed can silence the tyres.
    s.speed = 0;
    EXPECT_EQ(e.tyres(s), 0) << "a bus standing still does not scrub";

    DrivingState b = at(8, 0);
    EXPECT_EQ(e.brakes(b), 0);
    b.brake = 1;
    EXPECT_GT(e.brakes(b), 0);
    b.speed = 0;
    EXPECT_EQ(e.brakes(b), 0) << "held on the brake at a stop: silent";
}

}  // namespace
}  // namespace nextstop::testing
