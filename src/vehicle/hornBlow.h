#pragma once
// A horn zone: the bus driving in, and anything leaving, sounds one of its horns at random.

#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class hornBlow : public Behaviour {
public:
    Ref<AudioSource> audioSource;
    std::vector<AudioClip> shoot;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void describe(Describe<hornBlow>& d);

private:
    // One of the clips at random, played from its beginning.
    void blow();
};

}  // namespace nextstop
