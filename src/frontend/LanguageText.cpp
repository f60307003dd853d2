#include "frontend/LanguageText.h"

#include "frontend/MainMenu.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace nextstop {

// On showing, so it never appears for a frame in the other language; and every frame, since
// the menu's language buttons may turn the language while it shows.
void LanguageText::OnEnable() { show(); }
void LanguageText::Update() { show(); }

// English is tested first, as the level's panel texts do.
void LanguageText::show() {
    Text* text = gameObject().GetComponent<Text>();
    if (!text) return;
    const std::string* wanted = MainMenu::english ? &english : MainMenu::chines ? &chinese : nullptr;
    if (wanted && text->text != *wanted) text->text = *wanted;
}

void LanguageText::describe(Describe<LanguageText>& d) {
    d.base<Behaviour>();
    d.field("english", &LanguageText::english);
    d.field("chinese", &LanguageText::chinese);
}

}  // namespace nextstop
