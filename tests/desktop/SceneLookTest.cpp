#include "desktop/SceneLook.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/TimeOfDay.h"
#include "platform/World.h"

namespace nextstop {
namespace {

float blueShare(Vector3 c) { return c.z / (c.x + c.y + c.z); }

// Each hour's sun and sky, as a level sets them, give the light the renderer draws with.
TEST(SceneLookTest, EachHourGivesItsSkyAndLightFromTheSunAndTheBackground) {
    struct Case {
        TimeOfDay hour;
        bool moon;
    };
    for (Case c : {Case{TimeOfDay::Day, false}, Case{TimeOfDay::Dusk, false}, Case{TimeOfDay::Night, true}}) {
        const TimeOfDayLook& look = lookOf(c.hour);
        World world;
        GameObject* o = world.CreateGameObject("Sun");
        o->setEulerAngles(look.sunRotation);
        auto* sun = o->AddComponent<Light>();
        sun->color = look.sunColor;
        sun->intensity = look.sunIntensity;
        sun->ambientColor = look.ambientColor;
        SceneLook got = sceneLook(sun, look.sky);
        SCOPED_TRACE(static_cast<int>(c.hour));
        EXPECT_EQ(got.moon, c.moon);
        EXPECT_GT(got.toLight.y, 0) << "the sun or moon is up at every hour";
        EXPECT_FLOAT_EQ(got.horizon.x, look.sky.r) << "the fog's colour meets the sky at the horizon";
        EXPECT_GT(blueShare(got.zenith), blueShare(got.horizon));
        EXPECT_GT(blueShare(got.skyAmbient), blueShare(got.groundAmbient));
        EXPECT_GT(got.skyAmbient.y, got.groundAmbient.y) << "more light from the sky than off the ground";
    }
}

TEST(SceneLookTest, WithoutASunTheLightComesFromHighUp) {
    SceneLook got = sceneLook(nullptr, {0.5f, 0.6f, 0.9f, 1});
    EXPECT_GT(got.toLight.y, 0.7f);
    EXPECT_FALSE(got.moon);
}

// Below the knee a colour comes back as it went in; above it the curve rises ever more
// slowly and never reaches white.
TEST(SceneLookTest, TheToneCurveKeepsDarkColoursAndRollsOffTowardsWhite) {
    for (float c : {0.f, 0.2f, 0.5f, 0.7f}) EXPECT_NEAR(toDisplay(toLinear(c), 1), c, 1e-4f) << c;
    float previous = toDisplay(0.5f, 1);
    for (float x : {0.75f, 1.f, 2.f, 4.f, 16.f}) {
        float d = toDisplay(x, 1);
        EXPECT_GT(d, previous) << x;
        EXPECT_LT(d, 1.f) << x;
        previous = d;
    }
    EXPECT_LT(toDisplay(1, 0.5f), toDisplay(1, 1)) << "exposure scales the light";
}

}  // namespace
}  // namespace nextstop
