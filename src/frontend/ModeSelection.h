#pragma once
// The mode chooser. For now only its live-instance reference; the chooser comes with the
// front end.

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class ModeSelection : public Behaviour {
public:
    static inline Ref<ModeSelection> instance;

    static void describe(Describe<ModeSelection>& d);
};

}  // namespace nextstop
