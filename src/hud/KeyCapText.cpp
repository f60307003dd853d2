/*
 * Rebuilds the cap's text on enabling and again every frame, so a rebound key or a changed
 * language shows up without any notification.
 */
#include "hud/KeyCapText.h"

#include "frontend/TextTable.h"
#include "platform/GameObject.h"
#include "platform/KeyBindings.h"
#include "platform/Text.h"

namespace nextstop {

void KeyCapText::OnEnable() { show(); }
void KeyCapText::Update() { show(); }

std::string KeyCapText::caps() const {
    std::string out = before;
    for (size_t i = 0; i < actions.size(); ++i) {
        const ActionInfo* info = KeyBindings::find(actions[i]);
        // An action id the bindings do not know adds nothing to the cap.
        if (!info) continue;
        if (i > 0) out += joiner;
        const std::string key = KeyBindings::keyOf(info->action);
        out += KeyBindings::sameKey(key, "Space") ? TextTable::text("ctl.keys.space") : key;
    }
    return out + after;
}

void KeyCapText::show() {
    Text* text = gameObject().GetComponent<Text>();
    if (!text) return;
    std::string wanted = caps();
    // Comparing first leaves the text untouched in frames where nothing changed.
    if (text->text != wanted) text->text = std::move(wanted);
}

void KeyCapText::describe(Describe<KeyCapText>& d) {
    d.base<Behaviour>();
    d.field("actions", &KeyCapText::actions);
    d.field("joiner", &KeyCapText::joiner);
    d.field("before", &KeyCapText::before);
    d.field("after", &KeyCapText::after);
}

}  // namespace nextstop
