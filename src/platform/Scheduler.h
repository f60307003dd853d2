#pragma once
// Delayed and repeating calls by name and routine resumptions, kept in binary heaps by due
// time: one for the scaled clock, one for the unscaled clock, and a list for "next frame".
// A call never runs in the frame that scheduled it, so a zero delay means the next frame.

#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace nextstop {

struct MethodInfo;

struct ScheduledEntry {
    double due = 0;        // on its own clock
    uint64_t sequence = 0; // scheduling order, breaks ties
    Handle target;         // the behaviour
    const MethodInfo* method = nullptr;  // nullptr: resume routine `routineId`
    float rate = -1;       // > 0: repeating
    uint32_t epoch = 0;    // the behaviour's cancel count for this method when scheduled
    uint64_t routineId = 0;
    WaitClock clock = WaitClock::Scaled;
};

class Scheduler {
public:
    void add(ScheduledEntry entry);
    // Runs every entry that was due before this frame's scheduling step began, most overdue
    // first, ties in scheduling order. Calls scheduled meanwhile wait for the next frame.
    void runDue(double scaledNow, double unscaledNow);
    size_t pending() const { return scaled_.size() + unscaled_.size() + nextFrame_.size(); }
    void clear();

private:
    void run(const ScheduledEntry& e);

    std::vector<ScheduledEntry> scaled_, unscaled_, nextFrame_;
    std::vector<ScheduledEntry> batch_;  // kept to spare an allocation each frame
    uint64_t sequence_ = 0;
};

}  // namespace nextstop
