#pragma once
// A piece of interface that acts while it is held rather than when it is clicked: a pedal, a
// steering control, the on-screen wheel. The pointer handling of the frame sets `held` while
// a mouse button or a touch that began on the element stays down. A Button on the same object
// that is not interactable keeps the element from being held, so swapping which pedal can be
// pressed is done with the buttons' interactable flags alone.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace nextstop {

class PointerHold final : public Component {
public:
    // Keep holding when the pointer slides off the element (a wheel being turned); otherwise
    // the hold lets go at its edge, as a finger sliding off a pedal does.
    bool keepOutside = false;

    // --- set by the pointer handling, read by game code ------------------------------------
    bool held = false;
    Vector2 position;  // where the holding pointer is, reference-canvas pixels

    // Whether a pointer may hold it now: a Button beside it must be interactable.
    bool accepts() const;

    static void describe(Describe<PointerHold>& d);
};

}  // namespace nextstop
