/*
 * Picks the screen rectangle for a banner size by scanning the world's slots; each active match
 * overwrites the one before, so the last in FindObjectsOfType's order wins.
 */
#include "platform/AdSlot.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace nextstop {

std::optional<Rect> AdSlot::find(const World& world, bool large) {
    std::optional<Rect> found;
    for (AdSlot* slot : world.FindObjectsOfType<AdSlot>()) {
        if (slot->large != large || !slot->gameObject().activeInHierarchy()) continue;
        if (const auto* rect = slot->gameObject().GetComponent<RectTransform>()) found = rect->screenRect();
    }
    return found;
}

void AdSlot::describe(Describe<AdSlot>& d) { d.field("large", &AdSlot::large); }

}  // namespace nextstop
