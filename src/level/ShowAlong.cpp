/*
 * Each activation shows the listed objects, skipping empty references; nothing here hides them
 * again on deactivation.
 */
#include "level/ShowAlong.h"

#include "platform/GameObject.h"

namespace nextstop {

void ShowAlong::OnEnable() {
    for (auto& o : objects)
        if (GameObject* g = o.get()) g->SetActive(true);
}

void ShowAlong::describe(Describe<ShowAlong>& d) {
    d.base<Behaviour>();
    d.field("objects", &ShowAlong::objects);
}

}  // namespace nextstop
