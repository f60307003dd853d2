#pragma once
// A HUD text rewritten only when what it shows, or the language, changes: formatting it anew
// every frame would cost headless play for nothing.

#include <cstdint>
#include <string>

#include "frontend/TextTable.h"
#include "platform/Text.h"

namespace nextstop {

class ShownText {
public:
    // `make()` gives the text for `value`; it runs only when `value` or the language changed.
    template <class Make>
    void show(Text* text, int64_t value, Make&& make) {
        const Language language = TextTable::current();
        if (!text || (shown_ && value == value_ && language == language_)) return;
        value_ = value;
        language_ = language;
        shown_ = true;
        text->text = make();
    }

private:
    bool shown_ = false;
    int64_t value_ = 0;
    Language language_ = Language::English;
};

}  // namespace nextstop
