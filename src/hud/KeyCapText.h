#pragma once
// A key cap on the pause screen's key list, as the keys are bound now: the actions' keys joined
// (with the arrows, which always drive, before or after them), so a key the player moved in
// the options is listed where it went. Space is named in the chosen language.

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class KeyCapText : public Behaviour {
public:
    std::vector<std::string> actions;  // the key bindings' action ids, in the order shown
    std::string joiner = " / ";
    std::string before;  // "Esc / "
    std::string after;   // " / ↑"

    void OnEnable() override;
    void Update() override;

    // The cap's text for the keys bound now.
    std::string caps() const;

    static void describe(Describe<KeyCapText>& d);

private:
    void show();
};

}  // namespace nextstop
