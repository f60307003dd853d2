#pragma once
// The bus's own sounds, on an object of the bus: the engine (looped clips at a few revs,
// crossfaded as EngineSound says), the reverse gear's whine, tyres in a hard turn, the brakes
// and the indicators' relay ticking with the lamps. Every loop runs from Start and only its
// volume follows the driving, so nothing restarts or clicks; the sources obey the audio pause
// and go with the scene like any other.

#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "vehicle/EngineSound.h"

namespace nextstop {

class BusDriver;
class CarLights;

class BusSounds : public Behaviour {
public:
    std::vector<AudioClip> engine;  // one loop per EngineSound::loopRpm, rising
    AudioClip whine;                // looped
    AudioClip tyres;                // looped
    AudioClip brakes;               // looped
    AudioClip tick;                 // the relay, once per lamp change
    float engineVolume = 0.4f;
    float whineVolume = 0.3f;
    float tyresVolume = 0.45f;
    float brakesVolume = 0.35f;
    float tickVolume = 0.5f;
    EngineSound model;

    // Finds the driver and the lamps on the bus above, and makes a source per loop.
    void Awake() override;
    void Start() override;
    void Update() override;

    // The state the sounds follow, read off the bus now.
    DrivingState state() const;

    static void describe(Describe<BusSounds>& d);

private:
    Ref<AudioSource> loop(const AudioClip& clip);
    void follow(const Ref<AudioSource>& source, float volume);
    bool indicating() const;

    BusDriver* driver_ = nullptr;
    CarLights* lights_ = nullptr;
    std::vector<Ref<AudioSource>> engine_;
    Ref<AudioSource> whine_, tyres_, brakes_, tick_;
    long lastHalfSecond_ = -1;  // the lamps' half-second the relay last ticked in
};

}  // namespace nextstop
