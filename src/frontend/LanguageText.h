#pragma once
// A text of our own (not one the game's classes set) shown from the text table in the chosen
// language, and turned at once when the language changes while it shows.

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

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
};

}  // namespace nextstop
