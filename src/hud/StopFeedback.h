#pragma once
// The card that tells the driver what happens while the bus is held at a stop: the doors are
// open and how many of the stop's passengers have boarded (at the terminus, got off), then
// the doors closing, with a bar that fills from the moment the bus is caught to the moment
// the stop controller sends it on, and the seconds left. Runs after the stop controller in
// each frame (the HUD is made after the stops), so it sees the stop the controller just saw.

#include <optional>
#include <string>
#include <vector>

#include "hud/StopHoldClock.h"
#include "passengers/InBusScript.h"
#include "passengers/STopPoints.h"
#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace nextstop {

class StopFeedback : public Behaviour {
public:
    // The doors close in the last seconds of the hold.
    static constexpr double kClosingSeconds = 2.0;

    Ref<GameObject> card;
    Ref<Text> title;
    Ref<Image> bar;
    Ref<Text> seconds;
    std::vector<Ref<GameObject>> coveredBy;  // panels the card gives way to

    void Start() override;
    void Update() override;

    static void describe(Describe<StopFeedback>& d);

private:
    bool covered() const;
    void beginHold(const std::vector<GameObject*>& figures);
    void countBoarded();
    std::string headline(double left) const;

    Ref<STopPoints> stops_;
    Ref<InBusScript> boarding_;       // the chosen bus's boarding volume
    std::optional<int32_t> terminus_;  // the stop where the passengers get off
    StopHoldClock clock_;
    bool shown_ = false;
    std::vector<Handle> before_;   // figures about when the bus was caught: not this stop's
    std::vector<Handle> boarded_;  // this stop's figures that came in at the door
};

}  // namespace nextstop
