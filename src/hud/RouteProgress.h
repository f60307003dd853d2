#pragma once
// Where the driver stands on the level's errand, worked out once a frame for the HUD's
// instruments and guidance: the active bus, its speed, how far along the route it is, what it
// is to reach next (a stop being served, the terminus or the finish gate) and how far that is
// along the route.

#include <cstdint>
#include <vector>

#include "level/GuiManager.h"
#include "passengers/STopPoints.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/Rigidbody.h"
#include "platform/Vehicle.h"
#include "vehicle/RoutePath.h"

namespace nextstop {

class RouteProgress : public Behaviour {
public:
    enum class Goal { Stop, Terminus, Finish, None };

    // Scene data, written by the level builder.
    Ref<GuiManager> hud;    // its active bus is the one measured
    Ref<STopPoints> stops;  // empty in a level without stops
    Ref<RoutePath> route;
    int32_t stopCount = 0;  // the stops served before the terminus, which comes after them
    bool terminus = false;  // the stop controller's last marker is the terminus
    bool finish = false;
    Vector3 finishAt;

    // Read by the HUD each frame.
    float speed = 0;     // m/s over the ground
    float along = 0;     // m along the route
    float toGoal = 0;    // m along the route to the goal; 0 without one
    int32_t goalStop = 0;  // with Goal::Stop, the stop's index from 0

    void Start() override;
    void Update() override;

    Goal goal() const { return goal_; }
    GameObject* bus() const { return bus_.get(); }
    VehicleController* vehicle() const { return vehicle_.get(); }
    // Where the goal stands; only with a goal.
    Vector3 goalAt() const { return goalAt_; }
    // Metres along the route from the bus to `metres` along it: round a closed route the short
    // way back only just after passing it.
    float aheadTo(float metres) const;

    static void describe(Describe<RouteProgress>& d);

private:
    void findGoal();

    Ref<GameObject> bus_;
    Ref<Rigidbody> body_;
    Ref<VehicleController> vehicle_;
    std::vector<float> stopAlong_;  // per marker of the stop controller
    float finishAlong_ = 0;
    Goal goal_ = Goal::None;
    Vector3 goalAt_;
};

}  // namespace nextstop
