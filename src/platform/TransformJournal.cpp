/*
 * Lists changed objects; each remembers its slot, so forgetting one needs no search.
 */
#include "platform/TransformJournal.h"

#include "platform/GameObject.h"

namespace nextstop {

void TransformJournal::note(GameObject& o) {
    o.journalSlot_ = changed_.size();
    changed_.push_back(&o);
}

// The object must be listed: kUnnamed as an index would lie outside the list.
void TransformJournal::forget(GameObject& o) {
    changed_[o.journalSlot_] = nullptr;
    o.journalSlot_ = kUnnamed;
}

void TransformJournal::drain(std::vector<GameObject*>& into) {
    into.clear();
    for (GameObject* o : changed_) {
        if (!o) continue;
        o->journalSlot_ = kUnnamed;
        into.push_back(o);
    }
    changed_.clear();
}

}  // namespace nextstop
