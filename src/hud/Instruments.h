#pragma once
// The instrument cluster: the bus's speed in km/h, what the driver is to reach next ("stop 1
// of 3", the terminus, the finish) and how far along the route it is, and the passengers aboard.

#include <cstdint>
#include <string>

#include "hud/RouteProgress.h"
#include "passengers/InBusScript.h"
#include "passengers/LeavingSeats.h"
#include "hud/ShownText.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace nextstop {

class Instruments : public Behaviour {
public:
    Ref<RouteProgress> progress;
    Ref<Text> speedText;
    Ref<Text> goalText;
    Ref<Text> distanceText;
    Ref<Text> aboardText;
    Ref<LeavingSeats> alighting;  // the terminus's, when the level has one

    int32_t aboard = 0;  // boarded at the stops, less those who left at the terminus

    void Start() override;
    void Update() override;

    // What the speedometer reads for a speed in m/s: whole km/h, rounded.
    static int32_t kmh(float metresPerSecond);
    // A distance as the cluster shows it: whole tens of metres, or km with one decimal from 1 km.
    static std::string distance(float metres);

    static void describe(Describe<Instruments>& d);

private:
    void countAboard();

    Ref<InBusScript> boarding_;
    bool walkingIn_ = false;  // the boarding controller's figures were walking in last frame
    int32_t boarded_ = 0;
    ShownText speed_, goal_, distance_, aboardShown_;
};

}  // namespace nextstop
