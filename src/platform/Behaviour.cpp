/*
 * Gives game classes delayed calls by method name and coroutines, both driven by entries put into
 * the world's scheduler. A delayed call is stamped with the epoch of its method's book, and
 * cancelling moves the epoch on instead of searching the scheduler. A routine runs inside
 * resume(), which publishes it in g_running so that a wait reached in its body can schedule the
 * wake-up for the right owner and id.
 */
#include "platform/Behaviour.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {
// The routine being resumed, so that its waits know whom to wake.
struct RunningRoutine {
    Behaviour* owner = nullptr;
    uint64_t id = 0;
};
RunningRoutine g_running;
}  // namespace

// Coroutine handles do not free their frames by themselves, so routines still suspended at a wait
// are destroyed here.
Behaviour::~Behaviour() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
}

void Behaviour::describe(Describe<Behaviour>& d) { d.field("enabled", &Behaviour::enabled); }

bool Behaviour::isActiveAndEnabled() const { return enabled && gameObject().activeInHierarchy(); }

void Behaviour::onEnabledChanged() { world().behaviourEnabledChanged(*this); }

// --- calls by name -------------------------------------------------------------------------

const MethodInfo* Behaviour::lookUp(std::string_view method, const char* caller) const {
    const TypeInfo* t = typeInfo();
    const MethodInfo* m = t ? t->method(method) : nullptr;
    // A method can be in the table without a `call`, for instance one that needs an argument; by
    // name it counts as missing.
    if (!m || !m->call) {
        Log::Error(std::string(caller) + ": " + typeName() + " has no method \"" + std::string(method) +
                   "\"");
        return nullptr;
    }
    return m;
}

// Finds or creates the one book per method. The reference points into a vector, so it holds only
// until another book is added.
Behaviour::InvokeBook& Behaviour::book(const MethodInfo* method) {
    for (auto& b : invokes_)
        if (b.method == method) return b;
    invokes_.push_back({method, 0, 0});
    return invokes_.back();
}

// Invoking twice gives pending 2 with both entries at epoch 0. CancelInvoke then sets pending 0
// and epoch 1, so the old stamps no longer match, while a later Invoke is stamped 1 and counts
// afresh.
void Behaviour::schedule(const MethodInfo* method, float delay, float rate) {
    auto& b = book(method);
    ++b.pending;
    ScheduledEntry e;
    e.due = Time::time + std::max(delay, 0.f);
    e.target = handle();
    e.method = method;
    e.rate = rate;
    e.epoch = b.epoch;
    world().scheduler().add(e);
}

void Behaviour::Invoke(std::string_view method, float delay) {
    // The rate -1 marks a single call; InvokeRepeating refuses rates of 0 or less, so the two
    // cannot be confused.
    if (const MethodInfo* m = lookUp(method, "Invoke")) schedule(m, delay, -1);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
    if (rate <= 0) {
        Log::Error("InvokeRepeating: the rate of \"" + std::string(method) + "\" must be above 0");
        return;
    }
    if (const MethodInfo* m = lookUp(method, "InvokeRepeating")) schedule(m, delay, rate);
}

void Behaviour::CancelInvoke() {
    for (auto& b : invokes_) {
        ++b.epoch;
        b.pending = 0;
    }
}

void Behaviour::CancelInvoke(std::string_view method) {
    for (auto& b : invokes_)
        if (b.method->name == method) {
            ++b.epoch;
            b.pending = 0;
        }
}

bool Behaviour::IsInvoking() const {
    return std::any_of(invokes_.begin(), invokes_.end(), [](auto& b) { return b.pending > 0; });
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](auto& b) { return b.method->name == method && b.pending > 0; });
}

// --- routines ------------------------------------------------------------------------------

void Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return;
    if (!gameObject().activeInHierarchy()) {
        Log::Error("StartCoroutine: \"" + gameObject().name + "\" is inactive");
        return;
    }
    uint64_t id = nextRoutineId_++;
    // The slot must exist before resume(), which looks the routine up by id.
    routines_.push_back({id, routine.release()});
    resume(id);
}

Behaviour::RoutineSlot* Behaviour::findRoutine(uint64_t id) {
    for (auto& r : routines_)
        if (r.id == id) return &r;
    return nullptr;
}

void Behaviour::resume(uint64_t id) {
    RoutineSlot* slot = findRoutine(id);
    if (!slot || slot->stopped) return;
    Routine::Handle h = slot->handle;
    ++slot->running;
    // A routine may start another in its body. Restoring the outer pair afterwards makes the outer
    // routine's next wait wake itself and not the inner one.
    RunningRoutine outer = g_running;
    g_running = {this, id};
    h.resume();  // may start routines, so `slot` is not used across this line
    g_running = outer;
    slot = findRoutine(id);
    --slot->running;
    // An outer resumption of this routine is still on the stack; that one does the clean-up, since
    // the frame cannot be destroyed under it.
    if (slot->running > 0) return;
    if (h.done() && h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::ErrorOnce(typeName() + " routine on \"" + gameObject().name + "\": " + e.what());
        }
    }
    if (slot->stopped || h.done()) destroyRoutine(id);
}

void Behaviour::destroyRoutine(uint64_t id) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& r) { return r.id == id; });
    if (it == routines_.end()) return;
    // Taken out of the list before the frame is destroyed, so destructors of the routine's locals
    // that reach this behaviour no longer find it there.
    Routine::Handle h = it->handle;
    routines_.erase(it);
    h.destroy();
}

void Behaviour::StopAllCoroutines() {
    // A routine that stops itself (or its caller) is still on the stack: it goes once it yields.
    std::vector<RoutineSlot> keep;
    for (auto& r : routines_) {
        if (r.running > 0) {
            r.stopped = true;
            keep.push_back(r);
        } else {
            r.handle.destroy();
        }
    }
    routines_ = std::move(keep);
}

void suspendRunningRoutine(WaitClock clock, double seconds) {
    Behaviour* owner = g_running.owner;
    if (!owner) {
        Log::Error("a routine waited without being started by StartCoroutine");
        return;
    }
    ScheduledEntry e;
    e.clock = clock;
    // Each clock is measured against its own time: 3 seconds unscaled at unscaledTime 12 is due at
    // 15, whatever the time scale. Negative waits count as 0.
    e.due = (clock == WaitClock::Unscaled ? Time::unscaledTime : Time::time) + std::max(seconds, 0.0);
    e.target = owner->handle();
    // Stored as an id and not a pointer, because routines_ may move its slots; resume() ignores an
    // id that is no longer listed.
    e.routineId = g_running.id;
    owner->world().scheduler().add(e);
}

}  // namespace nextstop
