#pragma once
// The driver's own horn, sounded by the HUD's horn button or its key: its clip from the
// beginning on the audio source of its object, cutting off a horn still sounding.

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class BusHorn : public Behaviour {
public:
    AudioClip clip;

    void Blow();

    static void describe(Describe<BusHorn>& d);
};

}  // namespace nextstop
