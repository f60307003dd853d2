#pragma once
// A text of our own (not one the game's classes set) shown in the chosen language. With no
// language chosen, as in a level started on its own, the designer's two-language text stays.

#include <string>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class LanguageText : public Behaviour {
public:
    std::string english;
    std::string chinese;

    void OnEnable() override;
    void Update() override;

    static void describe(Describe<LanguageText>& d);

private:
    void show();
};

}  // namespace nextstop
