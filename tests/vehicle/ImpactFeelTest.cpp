// A hit the bus takes is felt: hard enough, and the knock plays louder the harder it was and
// the driving view in use jolts; a gentle touch does neither. The hit itself is left to physics.

#include "vehicle/ImpactFeel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicle/CameraController.h"
#include "vehicle/ChaseCamera.h"

namespace nextstop::testing {
namespace {

class Impacts : public ::testing::Test {
protected:
    Impacts() {
        TypeRegistry::add<Rigidbody>("Rigidbody");
        TypeRegistry::add<BoxCollider>("BoxCollider");
        TypeRegistry::add<AudioSource>("AudioSource");
        TypeRegistry::add<Camera>("Camera");
        TypeRegistry::add<ChaseCamera>("ChaseCamera");
        TypeRegistry::add<CameraController>("CameraController");
        TypeRegistry::add<ImpactFeel>("ImpactFeel");
        Log::Reset();
        AudioListener::Reset();

        GameObject* wall = world.CreateGameObject("Wall");
        wall->setPosition({0, 0, 10});
        wall->AddComponent<BoxCollider>()->size = {20, 6, 1};

        bus = world.CreateGameObject("Bus");
        bus->AddComponent<BoxCollider>()->size = {2.5f, 2.4f, 11.5f};
        body = bus->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->mass = 12000;
        feel = bus->AddComponent<ImpactFeel>();
        feel->clip = AudioClip{"Impact", 0.7f};

        // The level's ring of views: the first on, the other off.
        GameObject* ring = world.CreateGameObject("CameraRig");
        controller = ring->AddComponent<CameraController>();
        for (const char* name : {"ChaseCam", "NearCam"}) {
            GameObject* view = world.CreateGameObject(name);
            controller->cameras.push_back(view->AddComponent<Camera>());
            ChaseCamera* chase = view->AddComponent<ChaseCamera>();
            chase->target = bus;
            views.push_back(chase);
        }
        controller->Awake();
    }
    ~Impacts() override { Time::Reset(); }

    struct Felt {
        float loudest = 0;  // the knock's volume, 0 when it never played
        float shakes[2] = {0, 0};
    };
    // Drives the bus at the wall (5 m ahead of its nose) at `speed`, for long enough to get there.
    Felt driveIntoWall(float speed) {
        body->setVelocity({0, 0, speed});
        Felt felt;
        const int frames = static_cast<int>(60 * (6.f / speed + 0.5f));
        for (int i = 0; i < frames; ++i) {
            world.Frame(1.f / 60.f);
            if (auto* source = bus->GetComponent<AudioSource>())
                for (const AudioVoice& v : source->voices())
                    if (v.clip == "Impact") felt.loudest = std::max(felt.loudest, v.volume);
            for (int c = 0; c < 2; ++c) felt.shakes[c] = std::max(felt.shakes[c], views[c]->shaking());
        }
        return felt;
    }

    World world;
    GameObject* bus = nullptr;
    Rigidbody* body = nullptr;
    ImpactFeel* feel = nullptr;
    CameraController* controller = nullptr;
    std::vector<ChaseCamera*> views;
};

TEST_F(Impacts, AHardHitKnocksAsLoudAsItWasHardAndJoltsTheViewInUse) {
    const Felt felt = driveIntoWall(8);
    EXPECT_NEAR(felt.loudest, 8.f / feel->fullSpeed, 0.05f);
    EXPECT_NEAR(felt.shakes[0], feel->jolt * 8.f / feel->fullSpeed, 0.05f);
    EXPECT_EQ(felt.shakes[1], 0.f) << "the view switched off is left alone";
    EXPECT_LT(body->velocity().z, 1.f) << "the wall stopped the bus";
}

TEST_F(Impacts, AGentleTouchIsNotFelt) {
    const Felt felt = driveIntoWall(1);
    EXPECT_EQ(felt.loudest, 0.f);
    EXPECT_EQ(felt.shakes[0], 0.f);
    EXPECT_LT(body->velocity().z, 0.5f) << "it did reach the wall";
}

TEST_F(Impacts, JoltsTheViewThePlayerSwitchedTo) {
    controller->Change();
    const Felt felt = driveIntoWall(8);
    EXPECT_EQ(felt.shakes[0], 0.f);
    EXPECT_GT(felt.shakes[1], 0.2f);
}

// Felt, and nothing more: the bus comes off the wall just as it would without it.
TEST_F(Impacts, LeavesThePhysicsOfTheHitAlone) {
    driveIntoWall(8);
    const Vector3 with = bus->position();
    const Vector3 velocityWith = body->velocity();

    World plain;
    GameObject* wall = plain.CreateGameObject("Wall");
    wall->setPosition({0, 0, 10});
    wall->AddComponent<BoxCollider>()->size = {20, 6, 1};
    GameObject* other = plain.CreateGameObject("Bus");
    other->AddComponent<BoxCollider>()->size = {2.5f, 2.4f, 11.5f};
    auto* rb = other->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 12000;
    rb->setVelocity({0, 0, 8});
    const int frames = static_cast<int>(60 * (6.f / 8 + 0.5f));
    for (int i = 0; i < frames; ++i) plain.Frame(1.f / 60.f);
    EXPECT_EQ(other->position(), with);
    EXPECT_EQ(rb->velocity(), velocityWith);
}

}  // namespace
}  // namespace nextstop::testing
