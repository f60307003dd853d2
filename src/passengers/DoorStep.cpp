#include "passengers/DoorStep.h"

#include "passengers/BusOutline.h"
#include "platform/GameObject.h"

namespace nextstop {

// Every frame, before the spawner's delayed calls: the bus stands still only while it is caught.
void DoorStep::Update() {
    const BusOutline outline(*stops->Bus);
    gameObject().setPosition(outline.doorStep());
    gameObject().setRotation(outline.outOfTheDoor());
}

void DoorStep::describe(Describe<DoorStep>& d) {
    d.base<Behaviour>();
    d.field("stops", &DoorStep::stops);
}

}  // namespace nextstop
