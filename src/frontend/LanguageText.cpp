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
    if (!text_) text_ = gameObject().GetComponent<Text>();
    Text* text = text_.get();
    if (!text || key.empty()) return;
    const int language = static_cast<int>(TextTable::current());
    if (language == language_ && TextTable::generation() == generation_ && text->text == shown_ && key == shownKey_ &&
        args == shownArgs_)
        return;
    std::string wanted = args.empty() ? TextTable::text(key) : TextTable::format(key, args);
    if (text->text != wanted) text->text = wanted;
    shown_ = std::move(wanted);
    shownKey_ = key;
    shownArgs_ = args;
    language_ = language;
    generation_ = TextTable::generation();
}

void LanguageText::describe(Describe<LanguageText>& d) {
    d.base<Behaviour>();
    d.field("key", &LanguageText::key);
    d.field("args", &LanguageText::args);
}

}  // namespace nextstop
