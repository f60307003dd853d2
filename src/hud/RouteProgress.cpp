/*
 * Measures the active bus against the level's route and settles what it is to reach next. Start
 * takes the bus from the GuiManager's trucks and places the markers and the gate along the route;
 * Update then refreshes speed and distance and lets findGoal pick the goal, with aheadTo giving
 * how far off it is.
 */
#include "hud/RouteProgress.h"

#include <cmath>

#include "level/GuiManager.h"
#include "passengers/STopPoints.h"
#include "platform/Rigidbody.h"
#include "platform/Vehicle.h"
#include "vehicle/RoutePath.h"

namespace nextstop {

namespace {
// Round a closed route, a goal this little behind the bus is one it overshot, not one a lap away.
constexpr float kOvershoot = 30.f;
}  // namespace

// GuiManager sets currentIndex in its Awake, so it is read here and not earlier. The bus found is
// kept; a later change of index is not followed.
void RouteProgress::Start() {
    if (hud && hud->currentIndex >= 0 && static_cast<size_t>(hud->currentIndex) < hud->trucks.size())
        bus_ = hud->trucks[static_cast<size_t>(hud->currentIndex)];
    if (bus_) {
        body_ = Ref<Rigidbody>(bus_->GetComponent<Rigidbody>());
        vehicle_ = Ref<VehicleController>(bus_->GetComponent<VehicleController>());
    }
    // The markers and the gate stand still: placed on the route once.
    if (route) {
        // A missing marker still takes a slot, as 0, so stopAlong_[i] keeps matching
        // stopPoints[i].
        if (stops)
            for (const auto& marker : stops->stopPoints)
                stopAlong_.push_back(marker ? route->distanceAlong(marker->position()) : 0.f);
        if (finish) finishAlong_ = route->distanceAlong(finishAt);
    }
    Update();
}

float RouteProgress::aheadTo(float metres) const {
    float d = metres - along;
    if (route && route->closed) {
        const float length = route->length();
        // On a 1000 m loop with the bus at 950, a goal at 20 gives -930 and becomes 70 ahead. With
        // the bus at 10, a goal at 990 gives 980, above 970, and becomes -20.
        if (d < -kOvershoot) d += length;
        else if (d > length - kOvershoot) d -= length;
    }
    return d;
}

void RouteProgress::findGoal() {
    const int32_t index = stops ? stops->currentIndex : 0;
    const auto markers = static_cast<int32_t>(stopAlong_.size());
    goal_ = Goal::None;
    // Without a route stopAlong_ is empty, so no stop is chosen. That case, a missing marker and
    // an index past the last one all fall through to the finish gate.
    if (stops && index < markers && stops->stopPoints[static_cast<size_t>(index)]) {
        goal_ = terminus && index == markers - 1 ? Goal::Terminus : Goal::Stop;
        goalStop = index;
        goalAt_ = stops->stopPoints[static_cast<size_t>(index)]->position();
        // The sign is dropped: 20 m short of the stop and 20 m past it both read 20.
        toGoal = std::fabs(aheadTo(stopAlong_[static_cast<size_t>(index)]));
    } else if (finish) {
        goal_ = Goal::Finish;
        goalAt_ = finishAt;
        toGoal = std::fabs(aheadTo(finishAlong_));
    }
    if (goal_ == Goal::None) toGoal = 0;
}

void RouteProgress::Update() {
    if (!bus_) return;
    const Vector3 at = bus_->position();
    if (body_) {
        const Vector3 v = body_->velocity();
        speed = std::hypot(v.x, v.z);
    }
    // Must come before findGoal, whose distances are taken from along.
    if (route) along = route->distanceAlong(at);
    findGoal();
}

void RouteProgress::describe(Describe<RouteProgress>& d) {
    d.base<Behaviour>();
    d.field("hud", &RouteProgress::hud);
    d.field("stops", &RouteProgress::stops);
    d.field("route", &RouteProgress::route);
    d.field("stopCount", &RouteProgress::stopCount);
    d.field("terminus", &RouteProgress::terminus);
    d.field("finish", &RouteProgress::finish);
    d.field("finishAt", &RouteProgress::finishAt);
    d.field("speed", &RouteProgress::speed);
    d.field("along", &RouteProgress::along);
    d.field("toGoal", &RouteProgress::toGoal);
    d.field("goalStop", &RouteProgress::goalStop);
}

}  // namespace nextstop
