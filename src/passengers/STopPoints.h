#pragma once
// The bus stop controller: serves the level's stops in order. A bus caught in the stop
// window is frozen, the door opens, four figures spawn and walk to the bus, and 22 seconds
// later the bus is released and the next stop becomes current.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Reflection.h"

namespace nextstop {

class STopPoints : public Behaviour {
public:
    static constexpr float kWindowNear = 1.0f;  // the stop window, both ends included
    static constexpr float kWindowFar = 1.5f;
    static constexpr float kStopSeconds = 22.f;
    static constexpr float kCameraBackSeconds = 2.f;
    static constexpr float kFirstSpawn = 2.f;
    static constexpr float kSpawnEvery = 2.5f;

    std::vector<Ref<GameObject>> stopPoints;   // markers, in serving order
    std::vector<Ref<GameObject>> characters;   // figure templates
    std::vector<Ref<GameObject>> SpawnPoints;  // one per stop
    Ref<GameObject> Bus;
    Ref<GameObject> door;  // animation clips "DoorOpen" and "doorClose"
    Ref<GameObject> BusPoint;
    Ref<GameObject> inSpawnPoints;
    int32_t currentIndex = 0;
    int32_t passIndex = 0;
    int32_t endIndex = 0;
    bool once = true;
    bool close = true;
    float distance = 0;
    Ref<Camera> rccCam;     // the driving camera
    Ref<Camera> animCamer;  // the stop camera
    AudioClip shootSound;
    Ref<AudioSource> source;

    void Awake() override;
    void Update() override;
    void CharacterSpawner();
    void CharacterSpawner2();
    void IndexAdder();
    void ChangeCams();

    static void describe(Describe<STopPoints>& d);

private:
    bool inWindow() const;
    void spawnAt(GameObject& point);
    // The stop each pending departure call was scheduled at, oldest first: all wait the
    // same 22 s, so they arrive in this order.
    std::deque<int32_t> departureStops_;
};

}  // namespace nextstop
