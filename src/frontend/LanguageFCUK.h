#pragma once
// The titles and button labels of a level's panels, set in the chosen language when the
// level starts.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace nextstop {

class LanguageFCUK : public Behaviour {
public:
    Ref<Text> Pause;
    Ref<Text> Over;
    Ref<Text> Complete;
    Ref<Text> restart;
    Ref<Text> main;
    Ref<Text> resume;
    Ref<Text> Next;
    Ref<Text> restart1;
    Ref<Text> restart2;
    Ref<Text> mainMenu1;
    Ref<Text> mainMenu2;

    void Start() override;

    static void describe(Describe<LanguageFCUK>& d);
};

}  // namespace nextstop
