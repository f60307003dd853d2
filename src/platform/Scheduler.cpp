#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {
// Min-heap on due time, then scheduling order.
bool later(const ScheduledEntry& a, const ScheduledEntry& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}
}  // namespace

void Scheduler::add(ScheduledEntry e) {
    e.sequence = ++sequence_;
    e.frame = frame_;
    auto& heap = e.clock == WaitClock::Scaled ? scaled_ : e.clock == WaitClock::Unscaled ? unscaled_ : nextFrame_;
    heap.push_back(e);
    if (e.clock != WaitClock::NextFrame) std::push_heap(heap.begin(), heap.end(), later);
}

void Scheduler::runDue(double scaledNow, double unscaledNow) {
    // Take everything due now out first: whatever the calls schedule waits for the next frame.
    batch_.clear();
    auto drain = [&](std::vector<ScheduledEntry>& heap, double now) {
        while (!heap.empty() && heap.front().due <= now) {
            std::pop_heap(heap.begin(), heap.end(), later);
            ScheduledEntry e = heap.back();
            heap.pop_back();
            e.due -= now;  // from here on: how long ago it fell due, negated
            batch_.push_back(e);
        }
    };
    drain(scaled_, scaledNow);
    drain(unscaled_, unscaledNow);
    std::erase_if(nextFrame_, [&](ScheduledEntry& e) {
        if (e.frame >= frame_) return false;  // asked for during this very frame
        e.due = 0;
        batch_.push_back(e);
        return true;
    });
    // Two clocks share one order: the call that fell due longest ago runs first.
    std::sort(batch_.begin(), batch_.end(), [](const ScheduledEntry& a, const ScheduledEntry& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // Calls may schedule more; indexing keeps working while batch_ is only read.
    for (size_t i = 0; i < batch_.size(); ++i) {
        ScheduledEntry e = batch_[i];
        e.due += e.clock == WaitClock::Unscaled ? unscaledNow : scaledNow;
        run(e);
    }
    batch_.clear();
}

void Scheduler::run(const ScheduledEntry& e) {
    auto* b = dynamic_cast<Behaviour*>(ObjectTable::resolve(e.target));
    if (!b) return;  // its behaviour is gone: the call is dropped
    if (!e.method) {
        b->resume(e.routineId);
        return;
    }
    auto& book = b->book(e.method);
    if (book.epoch != e.epoch) return;  // cancelled
    if (e.rate > 0) {
        ScheduledEntry next = e;
        next.due = e.due + e.rate;  // from the due time, so the rhythm never drifts
        add(next);
    } else {
        --book.pending;
    }
    const MethodInfo* m = e.method;
    b->world().call(*b, m->name.c_str(), [b, m] { m->call(*b); });
}

void Scheduler::clear() {
    scaled_.clear();
    unscaled_.clear();
    nextFrame_.clear();
}

}  // namespace nextstop
