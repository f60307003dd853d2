/*
 * Refreshes the speed, goal, distance and passenger readouts each frame from the route progress.
 * Each readout goes to its own shown text with a number standing for its content and a function
 * that builds the words. The passenger count is kept here, by comparing the boarding controller's
 * state with that of the frame before.
 */
#include "hud/Instruments.h"

#include <cmath>

#include "frontend/TextTable.h"
#include "passengers/InBusScript.h"
#include "passengers/LeavingSeats.h"
#include "platform/GameObject.h"

namespace nextstop {

namespace {
constexpr float kKmhPerMetreSecond = 3.6f;
}  // namespace

// The sign is dropped, so -5 m/s reads 18.
int32_t Instruments::kmh(float metresPerSecond) {
    return static_cast<int32_t>(std::lround(std::fabs(metresPerSecond) * kKmhPerMetreSecond));
}

std::string Instruments::distance(float metres) {
    const long tens = std::lround(std::fabs(metres) / 10.f);
    // The unit is chosen after rounding, so "1000 m" cannot appear: 994 m reads 990 m, while 995 m
    // rounds to 100 tens and reads 1.0 km.
    if (tens < 100) return TextTable::format("inst.metres", {std::to_string(tens * 10)});
    const long tenths = std::lround(std::fabs(metres) / 100.f);
    return TextTable::format("inst.kilometres", {std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)});
}

// Without a bus or a boarding controller on it, boarding_ stays empty and no boardings are
// counted.
void Instruments::Start() {
    if (progress && progress->bus())
        boarding_ = Ref<InBusScript>(progress->bus()->GetComponentInChildren<InBusScript>(true));
    Update();
}

// The boarding controller empties its list 2 s after a boarding completes: the figures it
// held at the moment of completion are the ones seated.
void Instruments::countAboard() {
    // Adds a boarding once, in the frame where toNext has gone from true to false with entered
    // set. The line after must stay below this test, since it overwrites the state of the previous
    // frame.
    if (walkingIn_ && !InBusScript::toNext && InBusScript::entered && boarding_)
        boarded_ += static_cast<int32_t>(boarding_->incoming.size());
    walkingIn_ = InBusScript::toNext;
    aboard = boarded_ - (alighting ? alighting->left : 0);
    if (aboard < 0) aboard = 0;
}

void Instruments::Update() {
    if (!progress) return;
    countAboard();
    const RouteProgress& p = *progress;
    const int32_t shownSpeed = kmh(p.speed);
    speed_.show(speedText.get(), shownSpeed,
                [&] { return TextTable::format("inst.speed", {std::to_string(shownSpeed)}); });
    const RouteProgress::Goal goal = p.goal();
    // Goal kind and stop index share one number, which keeps them apart as long as the index is
    // under 1000.
    goal_.show(goalText.get(), static_cast<int64_t>(goal) * 1000 + p.goalStop, [&] {
        switch (goal) {
        case RouteProgress::Goal::Stop:
            return TextTable::format("inst.stop_of",
                                     {std::to_string(p.goalStop + 1), std::to_string(p.stopCount)});
        case RouteProgress::Goal::Terminus: return TextTable::text("inst.goal_terminus");
        case RouteProgress::Goal::Finish: return TextTable::text("inst.goal_finish");
        case RouteProgress::Goal::None: break;
        }
        // With nothing left to reach, a level that had stops, a terminus or a finish reads as
        // done; one that had none reads as free driving.
        const bool errand = p.stopCount > 0 || p.terminus || p.finish;
        return TextTable::text(errand ? "inst.goal_done" : "inst.goal_free");
    });
    const bool far = goal != RouteProgress::Goal::None;
    // Without a goal the number is -1 and the text is empty, which clears the last distance.
    distance_.show(distanceText.get(), far ? std::lround(p.toGoal / 10.f) : -1,
                   [&] { return far ? distance(p.toGoal) : std::string(); });
    aboardShown_.show(aboardText.get(), aboard,
                      [&] { return TextTable::format("inst.aboard", {std::to_string(aboard)}); });
}

void Instruments::describe(Describe<Instruments>& d) {
    d.base<Behaviour>();
    d.field("progress", &Instruments::progress);
    d.field("speedText", &Instruments::speedText);
    d.field("goalText", &Instruments::goalText);
    d.field("distanceText", &Instruments::distanceText);
    d.field("aboardText", &Instruments::aboardText);
    d.field("alighting", &Instruments::alighting);
    d.field("aboard", &Instruments::aboard);
}

}  // namespace nextstop
