// The bus's sounds on a bus: every loop runs from the start, the engine idles on its lowest
// loop with the rest silent, and the indicator relay ticks each time the lamps change while
// they blink, and never while they are off.

#include "vehicle/BusSounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicle/CarLights.h"

namespace nextstop::testing {
namespace {

// One step of game time for the whole file, so a wait of 1.2 s comes out as 72 frames and one of
// 2.0 s as 120.
constexpr float kFrame = 1.f / 60.f;

class BusSoundsOnABus : public ::testing::Test {
protected:
    BusSoundsOnABus() {
        registerAllClasses();
        Log::Reset();
        AudioListener::Reset();
        // The objects are staged first and handed over by adopt at the end, so every field below
        // is filled in before the world takes them on.
        auto bus = world.makeStaged("Bus");
        auto lamp = world.makeStaged("Lamp");
        auto soundsObject = world.makeStaged("Sounds");
        lamp->SetParent(bus.get());
        soundsObject->SetParent(bus.get());
        lights = bus->AddComponent<CarLights>();
        // One lamp stands in for both sides. These tests look at the indicator flags and the
        // ticks, so which side glows does not matter here.
        lights->turnSignalLeft = lights->turnSignalRight = lamp->AddComponent<MeshRenderer>();
        sounds = soundsObject->AddComponent<BusSounds>();
        // Four engine loops, with the whine, tyres and brakes below, make the seven loops the
        // first test counts. The tick is the eighth clip and is counted as a one-shot instead.
        for (const char* name : {"EngineIdle", "EngineLow", "EngineMid", "EngineHigh"}) sounds->engine.push_back({name, 1});
        sounds->whine = {"GearWhine", 1};
        sounds->tyres = {"TyreScrub", 1};
        sounds->brakes = {"BrakeSqueal", 1};
        sounds->tick = {"IndicatorTick", 0.04f};
        // Moving a unique_ptr leaves its object where it is, so the raw pointers kept in the
        // fixture still hold once the world is the owner.
        std::vector<std::unique_ptr<GameObject>> objects;
        objects.push_back(std::move(bus));
        objects.push_back(std::move(lamp));
        objects.push_back(std::move(soundsObject));
        world.adopt(std::move(objects));
    }

    std::vector<AudioSource*> sources() const { return sounds->gameObject().GetComponents<AudioSource>(); }
    // Relay ticks begun over `seconds` of game time.
    int ticksOver(double seconds) {
        int ticks = 0;
        const double until = Time::time + seconds;
        // The small margin keeps rounding in the summed frame steps from adding one frame too
        // many.
        while (Time::time < until - 1e-6) {
            world.Frame(kFrame);
            // A tick still sounding in later frames must count once, so the count leans on started
            // being true just in the frame a voice begins.
            for (AudioSource* s : sources())
                for (const AudioVoice& v : s->voices()) ticks += v.oneShot && v.started && v.clip == "IndicatorTick";
        }
        return ticks;
    }

    World world;
    CarLights* lights = nullptr;
    BusSounds* sounds = nullptr;
};

TEST_F(BusSoundsOnABus, EveryLoopRunsAndAStandingBusIdlesOnTheLowestLoop) {
    world.Frame(kFrame);
    world.Frame(kFrame);
    int looping = 0;
    for (AudioSource* s : sources()) {
        // A source with no clip assigned is no loop and stays out of the count.
        if (!s->clip) continue;
        ++looping;
        EXPECT_TRUE(s->loop && s->isPlaying()) << s->clip.name;
        if (s->clip.name == "EngineIdle")
            EXPECT_GT(s->volume, 0);
        else
            EXPECT_EQ(s->volume, 0) << s->clip.name;
    }
    EXPECT_EQ(looping, 7);
}

TEST_F(BusSoundsOnABus, TheRelayTicksAtEveryLampChangeOnlyWhileIndicating) {
    EXPECT_EQ(ticksOver(1.2), 0);
    lights->LeftSignal();
    EXPECT_EQ(ticksOver(2.0), 4) << "on and off, twice a second";
    lights->LeftSignal();
    // Stops the test here if a flag is still on, since the silence expected next would then prove
    // nothing.
    ASSERT_FALSE(lights->lefton || lights->righton || lights->bothOn);
    EXPECT_EQ(ticksOver(1.5), 0);
    lights->BothOn();
    EXPECT_EQ(ticksOver(1.0), 2) << "the hazard lights tick too";
}

TEST_F(BusSoundsOnABus, ThePauseHoldsTheLoops) {
    world.Frame(kFrame);
    AudioSource* idle = nullptr;
    for (AudioSource* s : sources())
        if (s->clip.name == "EngineIdle") idle = s;
    ASSERT_NE(idle, nullptr);
    AudioListener::pause = true;
    // Read after the pause is set, then compared after 30 frames, half a second in which a running
    // loop would have moved on.
    const float held = idle->time();
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_FLOAT_EQ(idle->time(), held);
    EXPECT_TRUE(idle->isPlaying());
    // The pause is global to the listener, so it is lifted before the next test.
    AudioListener::Reset();
}

}  // namespace
}  // namespace nextstop::testing
