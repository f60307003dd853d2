#pragma once
// Warns of the corner ahead early enough to brake for it at the bus's speed, with the speed
// to take it at: left or right, sharp or not; gentle bends get no warning.
//
// The figures: a corner is taken at the speed that keeps the sideways pull at 1.8 m/s² (what a
// standing passenger rides without grabbing a rail; the autopilot corners at the same), rounded
// down to 5 km/h. The warning comes at the distance a driver needs to get there: 1.5 s of
// reaction at the present speed, then braking at 1.5 m/s² (a bus's comfortable service
// braking), plus 25 m to read it. A bend turning under 15 degrees, or one taken at 50 km/h or
// more, is gentle. Sharp: advised under 20 km/h, or turning 120 degrees or more.

#include <cstdint>
#include <vector>

#include "hud/RouteProgress.h"
#include "hud/ShownText.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace nextstop {

class CornerWarning : public Behaviour {
public:
    static constexpr float kSidePull = 1.8f;     // m/s²
    static constexpr float kReaction = 1.5f;     // s
    static constexpr float kBraking = 1.5f;      // m/s²
    static constexpr float kReadingRoom = 25.f;  // m
    static constexpr float kGentleTurn = 15.f;   // degrees
    static constexpr float kGentleKmh = 50.f;
    static constexpr float kSharpKmh = 20.f;
    static constexpr float kSharpTurn = 120.f;

    Ref<RouteProgress> progress;
    Ref<Text> text;
    Ref<GameObject> panel;  // shown while a warning stands
    // The route's corners, written by the level builder: where each begins on the lane, its
    // turn in degrees (right positive) and its radius in metres.
    std::vector<Vector3> cornerAt;
    std::vector<float> cornerTurn;
    std::vector<float> cornerRadius;

    int32_t warned = -1;  // the corner warned of now, or -1

    void Start() override;
    void Update() override;

    // km/h, rounded down to 5, at least 10.
    static float advisedKmh(float radius);
    // Metres before a corner to take at `advisedKmh` that a bus at `speed` m/s is warned.
    static float warningDistance(float speed, float advisedKmh);
    static bool gentle(float turn, float radius);
    static bool sharp(float turn, float radius);

    static void describe(Describe<CornerWarning>& d);

private:
    std::vector<float> along_;  // per corner, metres along the route; gentle ones left out
    std::vector<int32_t> corner_;
    ShownText shown_;
};

}  // namespace nextstop
