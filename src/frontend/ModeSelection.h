#pragma once
// The mode chooser: career (level selection) or the bonus mode, its lock badge, and its
// labels in the chosen language.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace nextstop {

class ModeSelection : public Behaviour {
public:
    static constexpr float kSettleSeconds = 0.2f;

    Ref<Text> FreeModeText;
    Ref<Text> CarrerModeText;
    Ref<Text> BonusModeTxt1;
    Ref<GameObject> bonusLock;

    static inline Ref<ModeSelection> instance;

    void Start() override;
    void checkLanguaege();
    void FreeMode();
    void CareerMode();
    void Back();

    static void describe(Describe<ModeSelection>& d);

private:
    void checkLockss();
};

}  // namespace nextstop
