#pragma once
// The front end's controller. For now only its class-wide flags (the language, the live
// instance), which the levels already read; the menu itself comes with the front end.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class MainMenu : public Behaviour {
public:
    static inline bool english = false;
    static inline bool chines = false;
    static inline Ref<MainMenu> instance;

    static void describe(Describe<MainMenu>& d);
};

}  // namespace nextstop
