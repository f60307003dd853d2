#pragma once
// What boarding and alighting share: the list of figures that came into a volume, each once,
// and the walk of a listed figure toward its place.

#include <vector>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nextstop::FigureQueue {

// True when `other` is a figure ("Human") not yet in `list`, which it then joins.
inline bool admit(std::vector<Ref<GameObject>>& list, Collider& other) {
    GameObject& figure = other.gameObject();
    if (figure.tag != "Human") return false;
    for (auto& listed : list)
        if (listed == &figure) return false;
    list.push_back(&figure);
    return true;
}

// Faces the target and moves straight toward it, at most `speed` units a scaled second.
inline void walk(GameObject& figure, Vector3 target, float speed) {
    figure.LookAt(target);
    figure.setPosition(Vector3::MoveTowards(figure.position(), target, speed * Time::deltaTime));
}

}  // namespace nextstop::FigureQueue
