/*
 * Plays keyframe clips on small object trees and checks the poses they leave behind. A fixture
 * builds the objects and their clips in a fresh World, a test calls Play, steps the world frame by
 * frame and compares local transforms with values worked out from the keys. One fixture keys the
 * object itself, the other keys named parts below it through tracks. The field tests go through
 * the type information instead, reading clips from JSON and showing them again. The log and the
 * time scale are global state that outlasts a single call.
 */
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"

#include <gtest/gtest.h>

namespace nextstop {
namespace {

// Clip data holds no object references, so any lookup here ends in a FieldError and fails a test
// that expects the read to succeed.
class NoRefs final : public RefResolver {
public:
    GameObject* resolve(const std::string& text) const override { throw FieldError("unknown " + text); }
};

// The tolerance absorbs the rounding that builds up when a time is reached by adding steps such as
// 0.1f. Each axis is a separate EXPECT, so one failure still shows the other two.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A door that slides 2 m and turns 90 degrees over one second; its scale is never keyed.
AnimationClip doorClip(bool loop = false) {
    AnimationClip c;
    c.name = "Open";
    // A clip built in code has to be given its length; one read from JSON can take it from its
    // last key.
    c.length = 1;
    c.loop = loop;
    c.keys.push_back({0, Vector3{0, 0, 0}, Vector3{0, 0, 0}, std::nullopt});
    c.keys.push_back({1, Vector3{2, 0, 0}, Vector3{0, 90, 0}, std::nullopt});
    return c;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::add<Animation>("Animation");
        Log::Reset();
        // The door hangs off a moved and turned frame, so local and world poses differ.
        GameObject* frame = world_.CreateGameObject("Frame");
        frame->setPosition({10, 0, 5});
        frame->setEulerAngles({0, 30, 0});
        door_ = world_.CreateGameObject("Door", frame);
        door_->setLocalScale({1, 3, 1});
        anim_ = door_->AddComponent<Animation>();
        // "Open" must stay at index 0, because the looping test changes clips[0]. The clips are
        // added after the component is on the door, and Play finds them later by name.
        anim_->clips.push_back(doorClip());
        AnimationClip close;
        close.name = "Close";
        close.length = 0.5f;
        // Starts at x = 2, where "Open" ends, so a switch between the clips shows in the position
        // at once. Rotation is not keyed.
        close.keys.push_back({0, Vector3{2, 0, 0}, std::nullopt, std::nullopt});
        close.keys.push_back({0.5f, Vector3{0, 0, 0}, std::nullopt, std::nullopt});
        anim_->clips.push_back(close);
    }
    // Keep dt at or below 0.1 when the exact clip time matters: a longer scaled frame is cut
    // short, and n * dt would no longer be the time played.
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world_.Frame(dt);
    }

    World world_;
    GameObject* door_ = nullptr;
    Animation* anim_ = nullptr;
};

TEST_F(AnimationTest, SamplesKeysIntoTheLocalTransform) {
    anim_->Play("Open");
    EXPECT_TRUE(anim_->isPlaying());
    expectNear(door_->localPosition(), {0, 0, 0});
    frames(5, 0.1f);  // scaled frames are at most 0.1 s
    expectNear(door_->localPosition(), {1, 0, 0});
    EXPECT_NEAR(Quaternion::Angle(door_->localRotation(), Quaternion::Euler(0, 45, 0)), 0, 0.05f);
    expectNear(door_->localScale(), {1, 3, 1});  // not keyed, left alone
    // 0.5 s + 0.25 s = 0.75 s into the clip, so x = 0.75 * 2 = 1.5 and the turn is 0.75 * 90 =
    // 67.5 degrees.
    frames(5, 0.05f);
    expectNear(door_->localPosition(), {1.5f, 0, 0});
    EXPECT_NEAR(Quaternion::Angle(door_->localRotation(), Quaternion::Euler(0, 67.5f, 0)), 0, 0.05f);
}

TEST_F(AnimationTest, ANonLoopingClipHoldsItsLastKeyAndStops) {
    anim_->Play("Open");
    // 1.2 s runs past the 1 s length. The pose must stay at the last key, x = 2, and not run on to
    // 2.4.
    frames(12, 0.1f);
    EXPECT_FALSE(anim_->isPlaying());
    EXPECT_FALSE(anim_->IsPlaying("Open"));
    expectNear(door_->localPosition(), {2, 0, 0});
    door_->setLocalPosition({7, 0, 0});  // a stopped clip no longer drives the door
    world_.Frame(0.1f);
    expectNear(door_->localPosition(), {7, 0, 0});
}

// A walk is asked for every frame while a figure walks; it must not start over each time.
TEST_F(AnimationTest, PlayingTheClipThatPlaysGoesOnAndAnEndedOneStartsAgain) {
    anim_->Play("Open");
    for (int i = 0; i < 5; ++i) {
        world_.Frame(0.1f);
        // Asked for after each frame. If this restarted the clip, the door would be back at x = 0
        // instead of at 1 after the 0.5 s.
        anim_->Play("Open");
    }
    expectNear(door_->localPosition(), {1, 0, 0});
    // Six frames, not five, so that rounding in the summed time cannot leave the clip just short
    // of its end.
    frames(6, 0.1f);
    EXPECT_FALSE(anim_->isPlaying());
    anim_->Play("Open");
    expectNear(door_->localPosition(), {0, 0, 0});
    anim_->Play("Close");  // another clip takes over from its own start
    expectNear(door_->localPosition(), {2, 0, 0});
}

TEST_F(AnimationTest, ALoopingClipStartsOver) {
    anim_->clips[0].loop = true;
    anim_->Play("Open");
    // 1.25 s in a 1 s loop is 0.25 s into the second round, so x = 0.25 * 2 = 0.5.
    frames(25, 0.05f);  // 1.25 s
    EXPECT_TRUE(anim_->IsPlaying("Open"));
    expectNear(door_->localPosition(), {0.5f, 0, 0});
}

TEST_F(AnimationTest, RunsInScaledTime) {
    anim_->Play("Open");
    Time::timeScale = 0;
    frames(10, 0.1f);
    EXPECT_TRUE(anim_->isPlaying());
    expectNear(door_->localPosition(), {0, 0, 0});
    Time::timeScale = 1;
    // One frame of 0.1 s gives x = 0.2, which shows that the ten paused frames were not saved up
    // and played now.
    world_.Frame(0.1f);
    expectNear(door_->localPosition(), {0.2f, 0, 0});
}

TEST_F(AnimationTest, AnUnknownClipIsLoggedAndChangesNothing) {
    EXPECT_EQ(anim_->lastPlayed(), "");
    anim_->Play("Open");
    frames(5, 0.1f);
    // Empties the log so that the count below covers the "Slam" call alone.
    Log::Take();
    anim_->Play("Slam");
    auto lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Slam"), std::string::npos);
    EXPECT_TRUE(anim_->IsPlaying("Open"));
    EXPECT_EQ(anim_->lastPlayed(), "Open");
    // "Open" goes on from 0.5 s to 0.75 s, so the failed Play neither stopped nor restarted it.
    frames(5, 0.05f);
    expectNear(door_->localPosition(), {1.5f, 0, 0});
}

TEST_F(AnimationTest, LastPlayedFollowsPlayAndOutlivesTheClip) {
    anim_->Play("Open");
    anim_->Play("Close");
    EXPECT_EQ(anim_->lastPlayed(), "Close");
    EXPECT_TRUE(anim_->IsPlaying("Close"));
    EXPECT_FALSE(anim_->IsPlaying("Open"));
    expectNear(door_->localPosition(), {2, 0, 0});  // Close's first pose at once
    frames(6, 0.1f);
    EXPECT_FALSE(anim_->isPlaying());
    EXPECT_EQ(anim_->lastPlayed(), "Close");
    expectNear(door_->localPosition(), {0, 0, 0});
}

TEST_F(AnimationTest, PlaysAutomaticallyAsItEntersTheWorld) {
    // Automatic play is tied to entering the world, and SetUp has already put the door there. It
    // is taken out first so that the field is set when it comes back.
    door_->SetActive(false);
    anim_->playAutomatically = "Close";
    door_->SetActive(true);
    EXPECT_TRUE(anim_->IsPlaying("Close"));
    door_->SetActive(false);
    EXPECT_FALSE(anim_->isPlaying());
}

TEST_F(AnimationTest, ReadsClipsFromTheirFileForm) {
    const FieldInfo* f = anim_->typeInfo()->field("clips");
    Json clips = Json::parse(R"([{"name": "Swing", "loop": true, "keys": [
        {"time": 0, "rotation": [0, 0, -20]},
        {"time": 2, "rotation": [0, 0, 20], "scale": [1, 1, 1]}]}])");
    // The read replaces the whole list: the two clips from SetUp are gone and one is left.
    f->read(*anim_, clips, NoRefs{});
    ASSERT_EQ(anim_->clips.size(), 1u);
    const AnimationClip& c = anim_->clips[0];
    EXPECT_EQ(c.name, "Swing");
    EXPECT_TRUE(c.loop);
    EXPECT_FLOAT_EQ(c.length, 2);  // from the last key
    ASSERT_EQ(c.keys.size(), 2u);
    EXPECT_FALSE(c.keys[0].position.has_value());
    EXPECT_EQ(*c.keys[1].rotation, (Vector3{0, 0, 20}));
    // Shown the way it was written, with the defaults filled in.
    Json shown = f->inspect(*anim_).list.at(0).plain;
    EXPECT_EQ(shown["length"], Json(2.0));
    EXPECT_EQ(shown["keys"][0]["rotation"], Json::parse("[0, 0, -20]"));
    // A channel without a value is left out of the shown key, not written as null.
    EXPECT_FALSE(shown["keys"][0].contains("scale"));
}

TEST_F(AnimationTest, RejectsBadClips) {
    const FieldInfo* f = anim_->typeInfo()->field("clips");
    // The cases cover a missing name, time or path, an empty path, a vector of two numbers, a
    // negative time, unknown words in a clip, key or track, a clip that is no object and tracks
    // that are no list.
    for (const char* bad : {
             R"([{"keys": []}])",
             R"([{"name": "A", "keys": [{"position": [0, 0, 0]}]}])",
             R"([{"name": "A", "keys": [{"time": 0, "position": [0, 0]}]}])",
             R"([{"name": "A", "keys": [{"time": -1}]}])",
             R"([{"name": "A", "speed": 2}])",
             R"([{"name": "A", "keys": [{"time": 0, "colour": [1, 1, 1]}]}])",
             R"(["Open"])",
             R"([{"name": "A", "tracks": [{"keys": []}]}])",
             R"([{"name": "A", "tracks": [{"path": "", "keys": []}]}])",
             R"([{"name": "A", "tracks": [{"path": "Leg", "keys": [{"position": [0, 0, 0]}]}]}])",
             R"([{"name": "A", "tracks": [{"path": "Leg", "swing": 1}]}])",
             R"([{"name": "A", "tracks": {"path": "Leg"}}])",
         }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(f->read(*anim_, Json::parse(bad), NoRefs{}), FieldError);
    }
    EXPECT_EQ(anim_->clips.size(), 2u);  // a failed read keeps what was there
}

// A figure whose clip swings a leg two levels down and bobs the body; the root is moved by
// the game alone.
class AnimationPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::add<Animation>("Animation");
        Log::Reset();
        figure_ = world_.CreateGameObject("Figure");
        body_ = world_.CreateGameObject("Body", figure_);
        leg_ = world_.CreateGameObject("LegL", body_);
        // An offset the clip does not key, so a track that wrote more than its own channels would
        // be noticed.
        leg_->setLocalPosition({0.1f, -0.1f, 0});
        anim_ = figure_->AddComponent<Animation>();
        const FieldInfo* f = anim_->typeInfo()->field("clips");
        // Paths start below the figure. The figure is already in the world when the clips are
        // read, and a test that plays without leaving it shows that the parts are found in this
        // order too.
        f->read(*anim_, Json::parse(R"([{"name": "walk", "loop": true, "tracks": [
            {"path": "Body/LegL", "keys": [{"time": 0, "rotation": [-20, 0, 0]}, {"time": 0.5, "rotation": [20, 0, 0]},
                                           {"time": 1, "rotation": [-20, 0, 0]}]},
            {"path": "Body", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 0.5, "position": [0, -0.1, 0]},
                                      {"time": 1, "position": [0, 0, 0]}]}]}])"),
                NoRefs{});
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world_.Frame(dt);
    }
    // The angle has no sign: -20 and 20 degrees both give 20. A test that needs the side must
    // compare with a signed rotation.
    float legAngle() const { return Quaternion::Angle(leg_->localRotation(), Quaternion::identity()); }

    World world_;
    GameObject* figure_ = nullptr;
    GameObject* body_ = nullptr;
    GameObject* leg_ = nullptr;
    Animation* anim_ = nullptr;
};

TEST_F(AnimationPartsTest, TracksMoveTheNamedPartsAndLeaveTheObjectToTheGame) {
    EXPECT_FLOAT_EQ(anim_->clips[0].length, 1);  // from the tracks' last keys
    figure_->setPosition({3, 0, 4});
    anim_->Play("walk");
    EXPECT_NEAR(legAngle(), 20, 0.05f);
    frames(5, 0.05f);  // a quarter of the cycle: swinging through upright
    EXPECT_NEAR(legAngle(), 0, 0.05f);
    expectNear(body_->localPosition(), {0, -0.05f, 0});
    expectNear(leg_->localPosition(), {0.1f, -0.1f, 0});  // its position is not keyed
    expectNear(figure_->position(), {3, 0, 4});
    // At 0.5 s the leg is at its middle key. It is compared with Euler(20, 0, 0), since legAngle()
    // would read the same as at the start.
    frames(5, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(leg_->localRotation(), Quaternion::Euler(20, 0, 0)), 0, 0.05f);
}

TEST_F(AnimationPartsTest, PausedTimeHoldsTheParts) {
    anim_->Play("walk");
    frames(3, 0.05f);
    const Quaternion held = leg_->localRotation();
    Time::timeScale = 0;
    frames(10, 0.1f);
    Time::timeScale = 1;
    EXPECT_NEAR(Quaternion::Angle(leg_->localRotation(), held), 0, 0.01f);
}

// Found once: renaming the part afterwards does not lose it.
TEST_F(AnimationPartsTest, PartsAreFoundOnceAsTheObjectEntersTheWorld) {
    figure_->SetActive(false);
    figure_->SetActive(true);
    leg_->name = "Renamed";
    anim_->Play("walk");
    // 0.1 s is a fifth of the way from -20 to 20 degrees: -20 + 0.2 * 40 = -12.
    frames(2, 0.05f);
    EXPECT_NEAR(legAngle(), 12, 0.2f);  // a normalised blend, not the exact arc
    EXPECT_TRUE(Log::Take().empty());
}

TEST_F(AnimationPartsTest, AnUnknownPartIsNamedAsTheObjectEntersAndTheOtherTracksPlay) {
    // tracks[0] is the leg's track, and the figure has no part at the new path. It must leave and
    // enter again for the path to be looked up.
    anim_->clips[0].tracks[0].path = "Body/LegR";
    figure_->SetActive(false);
    Log::Take();
    figure_->SetActive(true);
    auto lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Body/LegR"), std::string::npos);
    EXPECT_NE(lines[0].find("walk"), std::string::npos);
    anim_->Play("walk");
    frames(5, 0.05f);
    expectNear(body_->localPosition(), {0, -0.05f, 0});
    EXPECT_NEAR(legAngle(), 0, 0.05f);  // untouched by the clip
}

}  // namespace
}  // namespace nextstop
