#pragma once
// A hit the bus takes is felt: a knock the harder the hit, and the driving view jolts with
// it. Only listens; the physics of the hit is the physics' own.

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class ImpactFeel : public Behaviour {
public:
    AudioClip clip;           // the knock
    float leastSpeed = 1.5f;  // m/s closing: a gentler touch goes unfelt
    float fullSpeed = 12.f;   // m/s closing: as loud and as hard a jolt as it gets
    float jolt = 0.45f;       // metres the view shakes at fullSpeed

    // Plays through the object's AudioSource, adding one if the object has none.
    void Awake() override;
    void OnCollisionEnter(const Collision& hit) override;

    static void describe(Describe<ImpactFeel>& d);

private:
    Ref<AudioSource> source_;
};

}  // namespace nextstop
