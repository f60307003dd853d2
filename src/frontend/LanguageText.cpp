#include "frontend/LanguageText.h"

#include "frontend/TextTable.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace nextstop {

// On showing, so it never appears for a frame in the other language; and every frame, since
// the menu's language buttons may turn the language while it shows.
void LanguageText::OnEnable() { show(); }
void LanguageText::Update() { show(); }

void LanguageText::show() {
    Text* text = gameObject().GetComponent<Text>();
    if (!text || key.empty()) return;
    if (args.empty()) {
        // Compared by reference: no copy each frame for the common label.
        const std::string& wanted = TextTable::text(key);
        if (text->text != wanted) text->text = wanted;
        return;
    }
    std::string wanted = TextTable::format(key, args);
    if (text->text != wanted) text->text = std::move(wanted);
}

void LanguageText::describe(Describe<LanguageText>& d) {
    d.base<Behaviour>();
    d.field("key", &LanguageText::key);
    d.field("args", &LanguageText::args);
}

}  // namespace nextstop
