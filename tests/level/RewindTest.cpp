// The rewind recorder: every frame it records the bus's pose; a press of the rewind button
// walks that record backwards, one pose a frame, until a delayed end four seconds of game time
// later. Also the rewind volume that shows the button.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ClassRegistry.h"
#include "level/Rewind.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/LevelFixture.h"

namespace nextstop::testing {
namespace {

constexpr float kFrame = 1.f / 60.f;

Vector3 placeAt(int i) { return {0.5f * i, 1.f, 2.f * i}; }
Quaternion turnAt(int i) { return Quaternion::Euler(0, 10.f * i, 0); }

::testing::AssertionResult nearPose(const GameObject& o, Vector3 p, Quaternion q) {
    if (Vector3::Distance(o.position(), p) > 1e-4f)
        return ::testing::AssertionFailure() << "at (" << o.position().x << ", " << o.position().y << ", "
                                             << o.position().z << "), wanted (" << p.x << ", " << p.y << ", "
                                             << p.z << ")";
    if (Quaternion::Angle(o.rotation(), q) > 0.01f)
        return ::testing::AssertionFailure() << "turned " << Quaternion::Angle(o.rotation(), q) << " degrees off";
    return ::testing::AssertionSuccess();
}

// A bus with its body and recorder and a hidden rewind button, built in code. The body is
// kinematic so that only the test and the recorder move the bus.
class RewindRecorder : public ::testing::Test {
protected:
    RewindRecorder() {
        registerAllClasses();
        Log::Reset();
        auto busObject = world.makeStaged("Bus");
        busObject->setPosition(placeAt(0));
        busObject->setRotation(turnAt(0));
        body = busObject->AddComponent<Rigidbody>();
        body->isKinematic = true;
        rewind = busObject->AddComponent<Rewind>();
        auto buttonObject = world.makeStaged("RewindButton");
        buttonObject->SetActive(false);
        rewind->rewindButton = buttonObject.get();
        bus = busObject.get();
        button = buttonObject.get();
        std::vector<std::unique_ptr<GameObject>> objects;
        objects.push_back(std::move(busObject));
        objects.push_back(std::move(buttonObject));
        world.adopt(std::move(objects));
    }
    ~RewindRecorder() override { Time::timeScale = 1; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // The first frame records pose 0; each further frame records pose 1, 2, ... up to `last`.
    void driveTo(int last) {
        frames(1);
        for (int i = 1; i <= last; ++i) {
            bus->setPosition(placeAt(i));
            bus->setRotation(turnAt(i));
            frames(1);
        }
    }
    size_t history() const { return rewind->Movements.size(); }

    World world;
    GameObject* bus = nullptr;
    GameObject* button = nullptr;
    Rigidbody* body = nullptr;
    Rewind* rewind = nullptr;
};

TEST_F(RewindRecorder, RecordsThePoseOfEveryFrameOldestFirst) {
    driveTo(3);
    ASSERT_EQ(rewind->Movements.size(), 4u);
    ASSERT_EQ(rewind->Rotation.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rewind->Movements[i], placeAt(i)) << i;
        EXPECT_LT(Quaternion::Angle(rewind->Rotation[i], turnAt(i)), 0.01f) << i;
    }
    EXPECT_EQ(rewind->MovementIndex, 4);
    EXPECT_EQ(rewind->rotationIndex, 4);
    EXPECT_FALSE(rewind->rewinding);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
}

TEST_F(RewindRecorder, KeepsRecordingWhileTheLevelIsPaused) {
    driveTo(2);
    Time::timeScale = 0;
    double clock = Time::time;
    frames(10);
    EXPECT_EQ(Time::time, clock);
    EXPECT_EQ(history(), 13u);
    EXPECT_EQ(rewind->MovementIndex, 13);
    EXPECT_EQ(rewind->Movements.back(), placeAt(2)) << "the bus stands where it was paused";
}

TEST_F(RewindRecorder, PlaysTheHistoryBackNewestFirstOnePoseAFrame) {
    driveTo(4);
    bus->setPosition({50, 1, 50});  // where it went wrong
    bus->setRotation(Quaternion::Euler(0, 180, 0));
    rewind->RewindNow();
    EXPECT_TRUE(rewind->rewinding);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None) << "nothing moves before the next frame";

    for (int i = 4; i >= 1; --i) {
        frames(1);
        EXPECT_TRUE(nearPose(*bus, placeAt(i), turnAt(i))) << "frame back to pose " << i;
        EXPECT_EQ(history(), static_cast<size_t>(i));
        EXPECT_EQ(rewind->Rotation.size(), static_cast<size_t>(i));
        EXPECT_EQ(rewind->MovementIndex, i);
        EXPECT_EQ(rewind->rotationIndex, i);
        EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
    }
    // The first pose of the level is never played back nor removed.
    frames(30);
    EXPECT_TRUE(nearPose(*bus, placeAt(1), turnAt(1)));
    ASSERT_EQ(history(), 1u);
    EXPECT_EQ(rewind->Movements[0], placeAt(0));
    EXPECT_EQ(rewind->MovementIndex, 1);
    EXPECT_TRUE(rewind->rewinding);
}

TEST_F(RewindRecorder, EndsFourSecondsOfGameTimeLaterWithTheButtonHiddenAndRotationFree) {
    driveTo(300);
    button->SetActive(true);
    rewind->RewindNow();
    frames(234);  // 3.9 s
    EXPECT_TRUE(rewind->rewinding);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
    frames(12);
    EXPECT_FALSE(rewind->rewinding);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
}

TEST_F(RewindRecorder, AfterARewindRecordingResumesFromWhereTheBusWasLeft) {
    driveTo(2);
    rewind->RewindNow();
    for (int n = 0; rewind->rewinding && n < 300; ++n) frames(1);  // far longer than the history
    ASSERT_FALSE(rewind->rewinding);
    EXPECT_TRUE(nearPose(*bus, placeAt(1), turnAt(1)));
    ASSERT_EQ(history(), 1u);

    frames(1);  // records the pose it was left in
    bus->setPosition(placeAt(7));
    bus->setRotation(turnAt(7));
    frames(1);
    ASSERT_EQ(history(), 3u);
    EXPECT_EQ(rewind->Movements[1], placeAt(1));
    EXPECT_EQ(rewind->Movements[2], placeAt(7));

    // A later rewind plays back only what was recorded since.
    rewind->RewindNow();
    frames(1);
    EXPECT_TRUE(nearPose(*bus, placeAt(7), turnAt(7)));
    frames(1);
    EXPECT_TRUE(nearPose(*bus, placeAt(1), turnAt(1)));
    frames(5);
    EXPECT_TRUE(nearPose(*bus, placeAt(1), turnAt(1)));
    EXPECT_EQ(history(), 1u);
}

TEST_F(RewindRecorder, ARewindStartedBeforeAPauseGoesOnFrameByFrameAndEndsInGameTime) {
    driveTo(1000);
    rewind->RewindNow();
    frames(60);  // 1 s of game time
    Time::timeScale = 0;
    frames(300);  // 5 s of standing still
    EXPECT_TRUE(rewind->rewinding);
    EXPECT_EQ(history(), 1001u - 360u) << "one pose a rendered frame, paused or not";
    Time::timeScale = 1;
    frames(174);  // 3.9 s of game time in all
    EXPECT_TRUE(rewind->rewinding);
    frames(12);
    EXPECT_FALSE(rewind->rewinding);
}

TEST_F(RewindRecorder, ASecondPressSchedulesASecondEnd) {
    driveTo(600);
    button->SetActive(true);
    rewind->RewindNow();
    frames(120);
    rewind->RewindNow();  // 2 s later
    frames(126);          // 4.1 s after the first press: the first end
    EXPECT_FALSE(rewind->rewinding);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
    size_t recorded = history();
    frames(1);
    EXPECT_EQ(history(), recorded + 1) << "recording again";

    // The second end still comes, 4 s after the second press.
    button->SetActive(true);
    body->constraints = RigidbodyConstraints::FreezeRotation;
    frames(108);  // 5.9 s after the first press
    EXPECT_TRUE(button->activeSelf());
    frames(6);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
    EXPECT_FALSE(rewind->rewinding);
}

// --- the rewind volume in the level -----------------------------------------------------------

struct Visitor {
    const char* name;
    const char* object;
};

class RewindVolume : public LevelFixture, public ::testing::WithParamInterface<Visitor> {};

TEST_P(RewindVolume, ShowsTheRewindButtonForAnyBody) {
    load("Level1");
    GameObject& button = object("RewindButton");
    // The fixture's volume reaches into the ground, which itself shows the button at the start.
    button.SetActive(false);
    run(1);
    ASSERT_FALSE(button.activeSelf());
    object(GetParam().object).setPosition({0, 1, 80});
    run(2);
    EXPECT_TRUE(button.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Bodies, RewindVolume,
                         ::testing::Values(Visitor{"TheBus", "Bus0"}, Visitor{"ACrate", "Crate"}),
                         [](const auto& info) { return std::string(info.param.name); });

using RewindInLevel = LevelFixture;

TEST_F(RewindInLevel, TheRewindButtonOfTheLevelWalksTheBusBack) {
    load("Level1");
    object("RewindButton").SetActive(false);  // shown by the ground the fixture's volume reaches into
    GameObject& bus = object("Bus0");
    bus.GetComponent<Rigidbody>()->isKinematic = true;  // held still, as behind a panel
    for (int i = 1; i <= 20; ++i) {
        bus.setPosition(placeAt(i));
        run(1);
    }
    bus.setPosition({0, 1, 80});
    run(2);
    ASSERT_TRUE(object("RewindButton").activeSelf());
    auto* rewind = bus.GetComponent<Rewind>();
    size_t before = rewind->Movements.size();
    object("RewindButton").GetComponent<Button>()->press();
    run(1);
    EXPECT_TRUE(rewind->rewinding);
    EXPECT_EQ(rewind->Movements.size(), before - 1);
    EXPECT_EQ(bus.GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeRotation);
    run(2);  // back past the volume to the road before it
    EXPECT_LT(Vector3::Distance(bus.position(), placeAt(20)), 1e-4f);
    runSeconds(4);
    EXPECT_FALSE(rewind->rewinding);
    EXPECT_FALSE(object("RewindButton").activeSelf());
    EXPECT_EQ(bus.GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::None);
}

}  // namespace
}  // namespace nextstop::testing
