#pragma once
// The base of every game class. Override the moments you need; the world calls them:
// Awake once at creation, OnEnable/OnDisable as the behaviour comes and goes, Start once
// before its first Update, Update each frame, trigger and collision events, OnDestroy at
// the end.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace nextstop {

class Collider;
struct Collision;
struct MethodInfo;
template <class T>
class Describe;

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    // A switched-off behaviour gets no Update but still hears trigger and collision events.
    EnabledFlag enabled{this};
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnDestroy() {}

    // Calls by name, in scaled time, through this class's method table. They still run while
    // the object is inactive and are dropped when it is destroyed.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Runs the routine at once up to its first wait. Deactivating or destroying the object
    // ends its routines.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();
    size_t runningRoutines() const { return routines_.size(); }

    static void describe(Describe<Behaviour>& d);

private:
    friend class World;
    friend class Scheduler;
    friend void suspendRunningRoutine(WaitClock, double);

    struct RoutineSlot {
        uint64_t id;
        Routine::Handle handle;
        int running = 0;      // resumptions in progress (a routine may start another)
        bool stopped = false; // stopped while running: destroyed once it yields
    };
    struct InvokeBook {
        const MethodInfo* method;
        uint32_t epoch;
        int pending;
    };

    void onEnabledChanged() override;
    const MethodInfo* lookUp(std::string_view method, const char* caller) const;
    InvokeBook& book(const MethodInfo* method);
    void schedule(const MethodInfo* method, float delay, float rate);
    void resume(uint64_t routineId);
    RoutineSlot* findRoutine(uint64_t id);
    void destroyRoutine(uint64_t id);

    bool awoken_ = false;
    bool started_ = false;
    bool enabledDelivered_ = false;  // OnEnable ran without its OnDisable yet
    std::vector<RoutineSlot> routines_;
    std::vector<InvokeBook> invokes_;
    uint64_t nextRoutineId_ = 1;
};

}  // namespace nextstop
