#pragma once
// Keeps a figure from walking through the bus. The stop controller and the alighting
// controller walk figures in straight lines (to the door, to the drop-off point); when that
// line would cross the standing bus, as at a stop the bus reached facing the wrong way, the
// figure goes round the bus's nearer end instead and rejoins the straight way once it is
// clear. It only redirects steps the game made, so it stands still whenever they do.

#include "passengers/InBusUnLoad.h"
#include "passengers/STopPoints.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class WalkRound : public Behaviour {
public:
    // As briskly as figures walk in and out of the bus, so the longer way still fits a stop.
    static constexpr float kPace = 2.f;

    Ref<STopPoints> stops;    // its bus and door point
    Ref<InBusUnLoad> unload;  // its drop-off point, for the figures it lists; none in a level without a terminus

    void Awake() override;
    void Update() override;

    static void describe(Describe<WalkRound>& d);

private:
    Vector3 headingFor() const;

    Vector3 last_;  // where the figure stood after the last frame
};

}  // namespace nextstop
