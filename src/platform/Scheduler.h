#pragma once
// Delayed and repeating calls by name and routine resumptions, kept in binary heaps by due
// time: one for the scaled clock, one for the unscaled clock, and a list for "next frame".
// A call scheduled with no delay during the updates runs in the same frame's scheduling step;
// one scheduled while the due calls run, and every "next frame" wait, waits for the next frame.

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
    long long frame = 0;   // NextFrame: the frame that scheduled it
};

class Scheduler {
public:
    void add(ScheduledEntry entry);
    // Marks a new frame: "next frame" waits asked for before this point are now due.
    void beginFrame() { ++frame_; }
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
    long long frame_ = 0;
};

}  // namespace nextstop
