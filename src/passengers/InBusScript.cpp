#include "passengers/InBusScript.h"

#include "passengers/DestroyPassenger.h"
#include "passengers/FigureQueue.h"
#include "passengers/InBusUnLoad.h"
#include "platform/Collider.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {
constexpr size_t kMoved = 4;  // only the first four listed figures walk in
}

void InBusScript::Awake() {
    toNext = false;
    entered = false;
    // An alighting controller sharing this object would deliver the passengers just boarded;
    // it keeps listing figures but never walks or delivers them.
    if (auto* unload = gameObject().GetComponent<InBusUnLoad>()) unload->enabled = false;
}

void InBusScript::OnTriggerEnter(Collider& other) {
    if (FigureQueue::admit(incoming, other)) toNext = true;
}

void InBusScript::Update() {
    if (!toNext) return;
    for (size_t k = 0; k < kMoved; ++k) {
        if (incoming.size() <= k) return;  // no completion before four have come in
        FigureQueue::walk(*incoming[k], nextPos.at(k % 2)->position(), kWalkSpeed);
    }
    // At least four rather than exactly four: two figures counted in one frame would
    // otherwise leave them standing in the bus for the rest of the level.
    if (DestroyPassenger::count < 4) return;
    for (auto& figure : incoming) Destroy(figure.get());
    toNext = false;
    entered = true;
    DestroyPassenger::count = 0;
    Invoke("Clear", kClearAfter);
}

void InBusScript::Clear() { incoming.clear(); }

void InBusScript::describe(Describe<InBusScript>& d) {
    d.base<Behaviour>();
    d.field("nextPos", &InBusScript::nextPos);
    d.field("incoming", &InBusScript::incoming);
    d.staticField("toNext", &InBusScript::toNext);
    d.staticField("entered", &InBusScript::entered);
    d.method("Clear", &InBusScript::Clear);
}

}  // namespace nextstop
