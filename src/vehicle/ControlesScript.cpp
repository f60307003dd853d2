#include "vehicle/ControlesScript.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "state/BusIndex.h"

namespace nextstop {

namespace {

// Through Ref, so a pedal without a button ends the step like any missing scene reference.
Button& buttonOf(const Ref<GameObject>& pedal) { return *Ref<Button>(pedal->GetComponent<Button>()); }

}  // namespace

void ControlesScript::Awake() {
    currentIndex = chosenBusIndex();
    for (auto& controls : players) controls->SetActive(false);
    players.at(currentIndex)->SetActive(true);
}

// The direction lives only in which pedal can be pressed.
void ControlesScript::callRev() {
    buttonOf(accelator).interactable = false;
    buttonOf(reversepadal).interactable = true;
}

void ControlesScript::callFwd() {
    buttonOf(accelator).interactable = true;
    buttonOf(reversepadal).interactable = false;
}

// Bound by the scene to the pedals; the vehicle controller does the driving.
void ControlesScript::Reversing() {}
void ControlesScript::Forwarding() {}

void ControlesScript::describe(Describe<ControlesScript>& d) {
    d.base<Behaviour>();
    d.field("accelator", &ControlesScript::accelator);
    d.field("reversepadal", &ControlesScript::reversepadal);
    d.field("players", &ControlesScript::players);
    d.field("currentIndex", &ControlesScript::currentIndex);
    d.method("callRev", &ControlesScript::callRev);
    d.method("callFwd", &ControlesScript::callFwd);
    d.method("Reversing", &ControlesScript::Reversing);
    d.method("Forwarding", &ControlesScript::Forwarding);
}

}  // namespace nextstop
