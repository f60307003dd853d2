#include "hud/OutcomeLines.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "frontend/TextTable.h"
#include "platform/PlayerPrefs.h"
#include "platform/World.h"

namespace nextstop {

namespace {
void showAll(const std::vector<Ref<Text>>& lines, const std::string& wanted) {
    for (const Ref<Text>& line : lines)
        if (Text* t = line.get(); t && t->text != wanted) t->text = wanted;
}

// The countdown holds a full minute as 60 seconds of the minute below; a driver reads m:ss.
std::string clockReading(const TimeHandler& countdown) {
    const int32_t left = std::max(0, countdown.mints * 60 + countdown.secnds);
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d", left / 60, left % 60);
    return text;
}
}  // namespace

// At creation, before anything of the level can credit a point.
void OutcomeLines::Awake() {
    scoreAtStart_ = PlayerPrefs::GetInt("score");
    countdown_ = World::current().FindObjectOfType<TimeHandler>();
}

void OutcomeLines::Update() {
    const int32_t score = PlayerPrefs::GetInt("score");
    showAll(earned, TextTable::format("fb.outcome.earned", {std::to_string(score - scoreAtStart_)}));
    showAll(total, TextTable::format("fb.outcome.total", {std::to_string(score)}));
    if (const TimeHandler* countdown = countdown_.get())
        showAll(timeLeft, TextTable::format("fb.outcome.time_left", {clockReading(*countdown)}));
}

void OutcomeLines::describe(Describe<OutcomeLines>& d) {
    d.base<Behaviour>();
    d.field("earned", &OutcomeLines::earned);
    d.field("timeLeft", &OutcomeLines::timeLeft);
    d.field("total", &OutcomeLines::total);
}

}  // namespace nextstop
