// Checkpoint volumes: the bus passing one takes that checkpoint's point as its respawn point;
// the last one passed wins, and nothing but the bus moves it.

#include <gtest/gtest.h>

#include "level/Respawn.h"
#include "support/LevelFixture.h"
#include "vehicle/CarLights.h"

namespace nextstop::testing {
namespace {

class Checkpoint : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        load("Level1");
        checkpoint = object("Checkpoint").GetComponent<Respawn>();
    }
    // Hands back the object itself, so the tests compare which point a bus holds, not merely where
    // that point lies.
    GameObject* respawnPointOf(const std::string& bus) {
        return object(bus).GetComponent<CarLights>()->mySpwanTransform.get();
    }
    // Puts the body straight at the spot instead of driving it there, then runs two frames so that
    // the volume has acted before the caller looks.
    void moveTo(const std::string& body, Vector3 at) {
        object(body).setPosition(at);
        run(2);
    }

    Respawn* checkpoint = nullptr;
};

// Checks both sides of the passing: the point the bus now holds, and the point and bus the
// checkpoint itself records. The other two buses must still hold their own start points.
TEST_F(Checkpoint, TheBusPassingItTakesItsPointAsTheRespawnPoint) {
    EXPECT_EQ(respawnPointOf("Bus0"), find("Start0")) << "the designer's point before any checkpoint";
    moveTo("Bus0", {0, 1, 40});
    EXPECT_EQ(respawnPointOf("Bus0"), find("CheckpointPoint"));
    EXPECT_EQ(checkpoint->currentSpawnPoints.get(), find("CheckpointPoint"));
    EXPECT_EQ(checkpoint->car.get(), object("Bus0").GetComponent<CarLights>());
    EXPECT_EQ(respawnPointOf("Bus1"), find("Start1")) << "only the bus that passed";
    EXPECT_EQ(respawnPointOf("Bus2"), find("Start2"));
}

// The second checkpoint is a copy of the first, 20 further along z, and gets a point of its own
// because the two could not be told apart by a shared one.
TEST_F(Checkpoint, TheLastCheckpointPassedWins) {
    GameObject* laterPoint = world->CreateGameObject("LaterPoint");
    laterPoint->setPosition({0, 1, 55});
    GameObject* later = world->Instantiate(object("Checkpoint"), {0, 1, 60}, Quaternion::identity());
    later->GetComponent<Respawn>()->totalSpawnPoints = laterPoint;
    run(1);

    // Going to 40, then 60, then 40 again shows that the order of passing decides, not how far
    // along the checkpoint lies.
    moveTo("Bus0", {0, 1, 40});
    EXPECT_EQ(respawnPointOf("Bus0"), find("CheckpointPoint"));
    moveTo("Bus0", {0, 1, 60});
    EXPECT_EQ(respawnPointOf("Bus0"), laterPoint);
    moveTo("Bus0", {0, 1, 40});  // back through the earlier one
    EXPECT_EQ(respawnPointOf("Bus0"), find("CheckpointPoint"));
}

// The crate goes to the very spot where the bus sets the checkpoint off, so only the kind of body
// differs. The checkpoint's own record has to stay empty too.
TEST_F(Checkpoint, ABodyThatIsNotTheBusChangesNothing) {
    moveTo("Crate", {0, 1, 40});
    EXPECT_EQ(respawnPointOf("Bus0"), find("Start0"));
    EXPECT_FALSE(checkpoint->currentSpawnPoints);
    EXPECT_FALSE(checkpoint->car);
}

}  // namespace
}  // namespace nextstop::testing
