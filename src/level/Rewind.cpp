#include "level/Rewind.h"

#include "platform/GameObject.h"
#include "platform/Rigidbody.h"

namespace nextstop {

void Rewind::Update() {
    GameObject& bus = gameObject();
    offerOnlyWhenFree();
    if (!rewinding) {
        // Recording goes on whatever else the level does: paused, frozen, at a stop.
        Movements.push_back(bus.position());
        Rotation.push_back(bus.rotation());
        ++MovementIndex;
        ++rotationIndex;
        return;
    }
    // The first pose of the level always stays, so a long rewind parks the bus there.
    if (Movements.size() < 2 || Rotation.size() < 2) return;
    if (heldAtStop()) return;
    bus.setPosition(Movements.back());
    bus.setRotation(Rotation.back());
    Movements.pop_back();
    Rotation.pop_back();
    --MovementIndex;
    --rotationIndex;
    // Physics must not spin the bus while it is dragged back along its path.
    body()->constraints = RigidbodyConstraints::FreezeRotation;
}

void Rewind::RewindNow() {
    if (heldAtStop()) return;
    rewinding = true;
    Invoke("RewindOut", kRewindSeconds);
}

void Rewind::RewindOut() {
    rewindButton->SetActive(false);
    offerWhenFree_ = false;
    rewinding = false;
    body()->constraints = RigidbodyConstraints::None;
}

Ref<Rigidbody> Rewind::body() const { return gameObject().GetComponent<Rigidbody>(); }

// Only a stop freezes the bus in place entirely and takes it out of the simulation; a fail
// volume or the clock leave its constraints, and a rewind only freezes its rotation.
bool Rewind::heldAtStop() const {
    const Rigidbody& b = *body();
    return b.isKinematic && b.constraints == RigidbodyConstraints::FreezeAll;
}

void Rewind::offerOnlyWhenFree() {
    GameObject* button = rewindButton.get();
    if (!button) return;
    if (heldAtStop()) {
        if (button->activeSelf()) {
            button->SetActive(false);
            offerWhenFree_ = true;
        }
    } else if (offerWhenFree_) {
        button->SetActive(true);
        offerWhenFree_ = false;
    }
}

void Rewind::describe(Describe<Rewind>& d) {
    d.base<Behaviour>();
    d.field("Movements", &Rewind::Movements);
    d.field("Rotation", &Rewind::Rotation);
    d.field("MovementIndex", &Rewind::MovementIndex);
    d.field("rotationIndex", &Rewind::rotationIndex);
    d.field("rewinding", &Rewind::rewinding);
    d.field("rewindButton", &Rewind::rewindButton);
    d.method("RewindNow", &Rewind::RewindNow);
    d.method("RewindOut", &Rewind::RewindOut);
}

}  // namespace nextstop
