#include "hud/FailReason.h"

#include <string>

#include "frontend/TextTable.h"
#include "level/LevelOutcome.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace nextstop {

namespace {
const std::string& reasonText(FailCause cause) {
    static const std::string none;
    switch (cause) {
        case FailCause::TimeUp: return TextTable::text("fb.fail.time_up");
        case FailCause::OffRoad: return TextTable::text("fb.fail.off_road");
        case FailCause::Walker: return TextTable::text("fb.fail.walker");
        case FailCause::None: break;
    }
    return none;
}
}  // namespace

// The countdown opens the panel after the clock has been marked out, so the mark is read here.
void FailReason::OnEnable() {
    const FailWatch* w = watch.get();
    cause_ = LevelOutcome::timeUp ? FailCause::TimeUp : w ? w->offerCause() : FailCause::None;
    show();
}

// Every frame as well: the language may change while the panel shows.
void FailReason::Update() { show(); }

void FailReason::show() {
    Text* text = gameObject().GetComponent<Text>();
    if (!text) return;
    const std::string& wanted = reasonText(cause_);
    if (text->text != wanted) text->text = wanted;
}

void FailReason::describe(Describe<FailReason>& d) {
    d.base<Behaviour>();
    d.field("watch", &FailReason::watch);
}

}  // namespace nextstop
