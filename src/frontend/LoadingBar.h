#pragma once
// The loading screen's progress bar and seconds left, following MainMenu's countdown.

#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace nextstop {

class LoadingBar : public Behaviour {
public:
    Ref<Image> bar;         // filled 0 to 1 as the countdown runs; may be empty
    Ref<Text> secondsLeft;  // whole seconds left, rounded up; may be empty

    void Update() override;

    static void describe(Describe<LoadingBar>& d);

private:
    bool following_ = false;  // saw a countdown running last frame
    float start_ = 0;         // the countdown's starting value: the largest timer seen in it
    float last_ = 0;
};

}  // namespace nextstop
