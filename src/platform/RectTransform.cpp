/*
 * Computes an element's rectangle from its anchors, pivot and size within the rectangle of the
 * nearest ancestor that has one, or else within the canvas.
 */
#include "platform/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace nextstop {

void RectTransform::describe(Describe<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin);
    d.field("anchorMax", &RectTransform::anchorMax);
    d.field("pivot", &RectTransform::pivot);
    d.field("anchoredPosition", &RectTransform::anchoredPosition);
    d.field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::resolveIn(const Rect& p) const {
    Vector2 lo{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vector2 hi{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    Vector2 size = hi - lo + sizeDelta;
    // The pivot sits at the anchors' own pivot point, moved by anchoredPosition.
    Vector2 at{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
               lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    // In an 800 by 600 parent at 0,0, anchors and pivot at 0.5, anchoredPosition (10,0) and
    // sizeDelta (100,40) put the pivot at (410,300) and give the rectangle 360, 280, 100, 40.
    return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
    GameObject* up = gameObject().parent();
    const RectTransform* parent = up ? up->GetComponentInParent<RectTransform>() : nullptr;
    // Nothing is cached: each call resolves the whole chain of ancestors again.
    if (parent) return resolveIn(parent->screenRect());
    const Vector2 canvas = world().canvasSize();
    return resolveIn({0, 0, canvas.x, canvas.y});
}

}  // namespace nextstop
