#pragma once
// A text of our own (not one the game's classes set) shown from the text table in the chosen
// language, and turned at once when the language changes while it shows.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace nextstop {

class LanguageText : public Behaviour {
public:
    std::string key;                // its row in the text table
    std::vector<std::string> args;  // fill the row's {0}, {1}, ... in order

    void OnEnable() override;
    void Update() override;

    static void describe(Describe<LanguageText>& d);

private:
    void show();

    // What it last showed, so a frame with nothing changed costs one comparison.
    Ref<Text> text_;
    std::string shown_;
    std::string shownKey_;
    std::vector<std::string> shownArgs_;
    uint64_t generation_ = 0;
    int language_ = -1;
};

}  // namespace nextstop
