/*
 * Turns the bus's motion and pedals into volumes for loops that keep playing. Awake makes the
 * sources, Start sets them going, and each Update takes one snapshot from state(), asks the model
 * for the gains and scales them by the volume settings. The indicator tick is the exception: a
 * one-shot fired as game time enters a new half second.
 */
#include "vehicle/BusSounds.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "vehicle/BusDriver.h"
#include "vehicle/CarLights.h"

namespace nextstop {

void BusSounds::Awake() {
    driver_ = gameObject().GetComponentInParent<BusDriver>();
    lights_ = gameObject().GetComponentInParent<CarLights>();
    for (const AudioClip& clip : engine) engine_.push_back(loop(clip));
    whine_ = loop(whine);
    tyres_ = loop(tyres);
    brakes_ = loop(brakes);
    tick_ = gameObject().AddComponent<AudioSource>();
}

Ref<AudioSource> BusSounds::loop(const AudioClip& clip) {
    AudioSource* source = gameObject().AddComponent<AudioSource>();
    source->setClip(clip);
    source->loop = true;
    // Silent at first, because Start plays the loops before Update has set a volume.
    source->volume = 0;
    return source;
}

void BusSounds::Start() {
    for (const Ref<AudioSource>& s : engine_) s->Play();
    whine_->Play();
    tyres_->Play();
    brakes_->Play();
}

DrivingState BusSounds::state() const {
    DrivingState s;
    // Without a driver above, the sounds follow a default DrivingState.
    if (!driver_) return s;
    s.speed = driver_->forwardSpeed();
    s.maxSpeed = driver_->maxSpeed;
    s.throttle = driver_->frameInputs().throttle;
    s.brake = driver_->frameInputs().brake;
    s.reversing = driver_->reversing;
    // Turning at yaw rate w at speed v pulls sideways with v * w.
    if (const Rigidbody* body = driver_->body.get())
        s.cornering = std::fabs(body->angularVelocity().y * Vector3::Dot(body->velocity(), driver_->gameObject().forward()));
    return s;
}

void BusSounds::follow(const Ref<AudioSource>& source, float volume) {
    if (source) source->volume = volume;
}

bool BusSounds::indicating() const { return lights_ && (lights_->lefton || lights_->righton || lights_->bothOn); }

void BusSounds::Update() {
    const DrivingState s = state();
    const std::vector<float> gains = model.loopGains(s);
    // Stops at the shorter list, so a clip with no matching gain keeps the zero volume loop() gave
    // it.
    for (size_t i = 0; i < engine_.size() && i < gains.size(); ++i) follow(engine_[i], engineVolume * gains[i]);
    follow(whine_, whineVolume * model.whine(s, driver_ ? driver_->maxReverseSpeed : 4.f));
    follow(tyres_, tyresVolume * model.tyres(s));
    follow(brakes_, brakesVolume * model.brakes(s));

    // The lamps change at every half second of game time (CarLights::pulse); so does the relay.
    const long half = long(std::floor(2 * Time::time));
    // Going from 0.49 s to 0.51 s takes half from 0 to 1 and ticks once. The initial -1 keeps the
    // first Update quiet, and because the half is stored even with the lamps off, switching them
    // on midway waits for the next boundary.
    if (indicating() && half != lastHalfSecond_ && lastHalfSecond_ >= 0 && tick_ && tick)
        tick_->PlayOneShot(tick, tickVolume);
    lastHalfSecond_ = half;
}

void BusSounds::describe(Describe<BusSounds>& d) {
    d.base<Behaviour>();
    d.field("engine", &BusSounds::engine);
    d.field("whine", &BusSounds::whine);
    d.field("tyres", &BusSounds::tyres);
    d.field("brakes", &BusSounds::brakes);
    d.field("tick", &BusSounds::tick);
    d.field("engineVolume", &BusSounds::engineVolume);
    d.field("whineVolume", &BusSounds::whineVolume);
    d.field("tyresVolume", &BusSounds::tyresVolume);
    d.field("brakesVolume", &BusSounds::brakesVolume);
    d.field("tickVolume", &BusSounds::tickVolume);
}

}  // namespace nextstop
