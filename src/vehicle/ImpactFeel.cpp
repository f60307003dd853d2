/*
 * Turns a collision's speed into one share of 0..1 that scales both the knock's volume and the
 * camera's jolt. A missing source or clip silences only the knock.
 */
#include "vehicle/ImpactFeel.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Physics.h"
#include "platform/World.h"
#include "vehicle/ChaseCamera.h"

namespace nextstop {

void ImpactFeel::Awake() {
    source_ = gameObject().GetComponent<AudioSource>();
    if (!source_) source_ = gameObject().AddComponent<AudioSource>();
}

void ImpactFeel::OnCollisionEnter(const Collision& hit) {
    // Negated, so a speed that is not a number is dropped too.
    if (!(hit.speed >= leastSpeed)) return;
    // With the defaults, 6 m/s gives 0.5 and a jolt of 0.225.
    const float share = Mathf::Clamp01(hit.speed / std::max(fullSpeed, leastSpeed));
    if (source_ && clip) source_->PlayOneShot(clip, share);
    // The level's camera ring keeps only the view in use active.
    if (ChaseCamera* view = world().FindObjectOfType<ChaseCamera>()) view->Jolt(jolt * share);
}

void ImpactFeel::describe(Describe<ImpactFeel>& d) {
    d.base<Behaviour>();
    d.field("clip", &ImpactFeel::clip);
    d.field("leastSpeed", &ImpactFeel::leastSpeed);
    d.field("fullSpeed", &ImpactFeel::fullSpeed);
    d.field("jolt", &ImpactFeel::jolt);
}

}  // namespace nextstop
