/*
 * Copies material and emission from the source lamp's renderer to its own each frame, and changes
 * nothing while either renderer is missing.
 */
#include "vehicle/LampRepeater.h"

#include "platform/GameObject.h"

namespace nextstop {

void LampRepeater::Update() {
    MeshRenderer* own = gameObject().GetComponent<MeshRenderer>();
    const MeshRenderer* from = source.get();
    if (!own || !from) return;
    own->material = from->material;
    own->emission = from->emission;
}

void LampRepeater::describe(Describe<LampRepeater>& d) {
    d.base<Behaviour>();
    d.field("source", &LampRepeater::source);
}

}  // namespace nextstop
