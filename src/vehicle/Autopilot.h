#pragma once
// A driver in the machine: takes the active bus's controls and drives it along the level's
// route as a careful player would, slowing for corners, catching each stop in its window,
// waiting while the bus is held and giving way to walkers. It only ever works the pedals and
// the steering of the scheme in use; the bus itself is moved by its own controller.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class DrivingControls;
class RoutePath;
class STopPoints;
class VehicleController;
class Waypoints;
class World;

class Autopilot : public Behaviour {
public:
    static inline bool on = false;  // class-wide, as the console switches it

    float cruiseSpeed = 12.f;       // m/s on the straight
    float lookAhead = 3.f;          // m ahead of the bus at rest
    float lookAheadPerSpeed = 0.3f; // m more per m/s
    float cornerGrip = 1.8f;        // m/s² sideways the bus is allowed in a corner
    float slowing = 1.5f;           // m/s² planned deceleration
    float stopSpeed = 3.f;          // m/s over the last `stopRun` metres before a stop
    float stopRun = 15.f;
    float walkerRange = 12.f;       // m from the bus's nose
    float walkerCone = 25.f;        // degrees either side of the heading
    float walkerWidth = 3.f;        // m either side: never further out than this

    // --- state, shown on the console ----------------------------------------------------------
    float targetSpeed = 0;
    bool givingWay = false;  // a walker ahead is waited for
    bool held = false;       // the bus is held still

    // Switches the autopilot on (adding one, kept across scene loads, when none is there) or off.
    static void engage(World& world, bool wanted);

    void Update() override;
    void OnDisable() override;

    static void describe(Describe<Autopilot>& d);

private:
    void takeControls();
    void releaseControls();
    float speedLimit(const RoutePath& route, float along) const;
    float stopLimit(const RoutePath* route, float along) const;
    std::optional<float> walkerLimit(const GameObject& bus, float speed, float top);
    void steerTowards(VehicleController& v, Vector3 target);

    Ref<VehicleController> vehicle_;
    Ref<RoutePath> route_;
    Ref<STopPoints> stops_;
    std::vector<Ref<DrivingControls>> silenced_;  // the on-screen controls we took over
    std::vector<Ref<Waypoints>> walkers_;
    int32_t framesToRefresh_ = 0;
    bool driving_ = false;
};

}  // namespace nextstop
