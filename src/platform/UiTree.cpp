/*
 * Flattens the active objects' rectangles into paint order by a depth-first walk from each root,
 * then finds what a pointer hits by reading that list backwards, so the last one painted wins.
 */
#include "platform/UiTree.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PointerHold.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace nextstop {

namespace {
void collect(const GameObject& o, std::vector<RectTransform*>& out) {
    // An inactive object ends the walk here, children included; an active one without a
    // RectTransform is left out, but its children are still visited.
    if (!o.activeInHierarchy()) return;
    if (auto* r = o.GetComponent<RectTransform>()) out.push_back(r);
    for (GameObject* child : o.children()) collect(*child, out);
}
}  // namespace

std::vector<RectTransform*> uiDrawOrder(const World& world) {
    std::vector<RectTransform*> out;
    for (auto& o : world.objects())
        if (!o->parent()) collect(*o, out);
    return out;
}

UiHit uiHitTest(const World& world, Vector2 point) {
    const auto order = uiDrawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        RectTransform* r = *it;
        GameObject& o = r->gameObject();
        auto* button = o.GetComponent<Button>();
        auto* hold = o.GetComponent<PointerHold>();
        if (!button && !hold && !o.GetComponent<Image>()) continue;
        if (!r->screenRect().contains(point)) continue;
        return {r, button, hold};
    }
    return {};
}

}  // namespace nextstop
