#include "passengers/InBusUnLoad.h"

#include "level/LevelOutcome.h"
#include "passengers/DestroyPassenger.h"
#include "passengers/FigureQueue.h"
#include "passengers/LevelRewards.h"
#include "platform/Collider.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {
constexpr size_t kWalked = 4;  // only the first four listed figures walk out
}

void InBusUnLoad::Start() {
    completed = false;
    toNext = false;
    incoming.clear();
}

void InBusUnLoad::OnTriggerEnter(Collider& other) {
    if (FigureQueue::admit(incoming, other)) toNext = true;
}

void InBusUnLoad::Update() {
    // The next level opens a frame after the delivery.
    if (completed) {
        LevelRewards::unlockNextLevel();
        completed = false;
    }
    if (!toNext) return;
    for (size_t k = 0; k < kWalked; ++k) {
        if (incoming.size() <= k) return;  // no delivery before four have come in
        FigureQueue::walk(*incoming[k], nextPos->position(), kWalkSpeed);
    }
    // At least four, as boarding: a count that skipped past four must not lock the level.
    if (DestroyPassenger::count < 4) return;
    // Out of time, the passengers still get off, but nothing is credited or opened.
    const bool credited = LevelOutcome::complete();
    for (auto& figure : incoming) {
        Destroy(figure.get());
        if (credited) deliver();
    }
    toNext = false;
    DestroyPassenger::count = 0;
    Invoke("Clear", kClearAfter);
}

// What each delivered figure earns; the panel and map are set again for every one.
void InBusUnLoad::deliver() {
    gameComplete->SetActive(true);
    map->SetActive(false);
    completed = true;
    LevelRewards::creditPoints();
}

void InBusUnLoad::Clear() { incoming.clear(); }

void InBusUnLoad::describe(Describe<InBusUnLoad>& d) {
    d.base<Behaviour>();
    d.field("nextPos", &InBusUnLoad::nextPos);
    d.field("incoming", &InBusUnLoad::incoming);
    d.field("gameComplete", &InBusUnLoad::gameComplete);
    d.field("map", &InBusUnLoad::map);
    d.field("completed", &InBusUnLoad::completed);
    d.staticField("toNext", &InBusUnLoad::toNext);
    d.method("Clear", &InBusUnLoad::Clear);
}

}  // namespace nextstop
