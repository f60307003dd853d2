/*
 * Builds the start card's text from the route's goals and the time limit, and takes the card down
 * again. Update looks for a reason to close first: when there is one it deactivates its own object
 * and skips the text, otherwise it hands lines() to the shown text. Nothing here activates the
 * object again.
 */
#include "hud/Briefing.h"

#include <algorithm>

#include "frontend/TextTable.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Vehicle.h"

namespace nextstop {

namespace {
constexpr float kThrottle = 0.05f;
}  // namespace

std::string Briefing::lines() const {
    std::string out;
    // With no progress set, both flags are false and the stop count is 0, which leaves just the
    // time and the closing line.
    const bool terminus = progress && progress->terminus, finish = progress && progress->finish;
    const int32_t stops = progress ? progress->stopCount : 0;
    if (stops > 0) out += TextTable::format("inst.brief_stops", {std::to_string(stops)}) + "\n";
    if (terminus && finish) out += TextTable::text("inst.brief_terminus_finish") + "\n";
    else if (terminus) out += TextTable::text("inst.brief_terminus") + "\n";
    else if (finish) out += TextTable::text("inst.brief_finish") + "\n";
    if (timeLimit > 0) {
        const int32_t seconds = timeLimit % 60;
        // Seconds under 10 get a leading zero: 125 s splits into 2 and 5 and reads "2:05".
        const std::string clock = std::to_string(timeLimit / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
        out += TextTable::format("inst.brief_time", {clock}) + "\n";
    }
    out += TextTable::text("inst.brief_go");
    return out;
}

// Once the level stands still for a panel (pause, settings) or shows an outcome the card has
// been read, and it must not lie over the panel.
void Briefing::Update() {
    const VehicleController* vehicle = progress ? progress->vehicle() : nullptr;
    // The throttle counts as well, so the card goes at the driver's press, before the speed has
    // passed kMoving.
    const bool drivenOff = progress && (progress->speed > kMoving || (vehicle && vehicle->inputs.throttle > kThrottle));
    const bool outcome = std::any_of(panels.begin(), panels.end(),
                                     [](const Ref<GameObject>& p) { return p && p->activeInHierarchy(); });
    if (drivenOff || outcome || Time::timeScale == 0) {
        gameObject().SetActive(false);
        return;
    }
    shown_.show(text.get(), 0, [&] { return lines(); });
}

void Briefing::describe(Describe<Briefing>& d) {
    d.base<Behaviour>();
    d.field("progress", &Briefing::progress);
    d.field("text", &Briefing::text);
    d.field("timeLimit", &Briefing::timeLimit);
    d.field("panels", &Briefing::panels);
}

}  // namespace nextstop
