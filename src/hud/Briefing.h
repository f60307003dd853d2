#pragma once
// The card at a level's start that says what to do and how long there is: the stops to
// serve, then the terminus or the finish gate, and the countdown's time. It goes when the
// driver drives off (the bus moving, or the throttle pressed) or opens a panel that stops the
// level, and catches no taps: its backdrop is strokes, not an image.

#include <cstdint>
#include <string>
#include <vector>

#include "hud/RouteProgress.h"
#include "hud/ShownText.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace nextstop {

class Briefing : public Behaviour {
public:
    static constexpr float kMoving = 1.f;  // m/s: the bus has driven off

    Ref<RouteProgress> progress;
    Ref<Text> text;
    int32_t timeLimit = 0;  // seconds on the countdown at the start; written by the level builder
    // Outcome panels that may open before the bus has moved (the clock run out, a fall).
    std::vector<Ref<GameObject>> panels;

    void Update() override;

    // The card's lines in the chosen language.
    std::string lines() const;

    static void describe(Describe<Briefing>& d);

private:
    ShownText shown_;
};

}  // namespace nextstop
