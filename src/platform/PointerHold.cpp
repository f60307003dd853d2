/*
 * Decides whether an element may be held now and lists its fields for Describe.
 */
#include "platform/PointerHold.h"

#include "platform/Button.h"
#include "platform/GameObject.h"

namespace nextstop {

bool PointerHold::accepts() const {
    if (!gameObject().activeInHierarchy()) return false;
    const Button* b = gameObject().GetComponent<Button>();
    // With no Button on the object, being active is enough.
    return !b || b->interactable;
}

void PointerHold::describe(Describe<PointerHold>& d) {
    d.field("keepOutside", &PointerHold::keepOutside);
    d.field("held", &PointerHold::held);
    d.field("position", &PointerHold::position);
}

}  // namespace nextstop
