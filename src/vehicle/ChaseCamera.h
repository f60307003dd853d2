#pragma once
// The driving view: the camera hangs behind and above the bus and swings after it smoothly,
// always looking at a point just above the bus. A jolt shakes it about that place for a
// moment, as a knock runs through the bus.

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"

namespace nextstop {

class ChaseCamera : public Behaviour {
public:
    // The bus followed; when empty, whichever bus is being driven (the first active vehicle
    // controller), so one camera serves a level whose bus the player picks in the showroom.
    Ref<GameObject> target;
    float distance = 14.f;     // metres behind the bus
    float height = 6.f;        // metres above it
    float lookHeight = 1.5f;   // the point looked at, above the bus's origin
    float followRate = 4.f;    // per second: how quickly the camera closes on its place
    bool snapOnStart = true;   // begin in place (also when switched back on) instead of flying in

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Where the camera wants to be for the target's current pose.
    Vector3 placeBehind(const GameObject& bus);

    // Shakes the view by up to `strength` metres, dying away in about half a second. A
    // weaker jolt during a stronger shake does not calm it.
    void Jolt(float strength);
    // How far the shake reaches now, in metres.
    float shaking() const { return joltStrength_ * shakeFade(); }

    static void describe(Describe<ChaseCamera>& d);

private:
    void lookAtTarget(const GameObject& bus);
    GameObject* followed();
    void snap();
    float shakeFade() const;
    Vector3 shakeOffset() const;

    Ref<GameObject> driven_;  // the bus found when `target` is empty

    Vector3 heading_ = Vector3::forward();  // the bus's last level heading
    float joltStrength_ = 0;
    float joltAge_ = 0;              // seconds since the last jolt
    Vector3 shake_ = Vector3::zero();  // the offset the camera stands at off its followed place
};

}  // namespace nextstop
