#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sched/CallTarget.h"
#include "engine/sched/Routine.h"

namespace engine {

// One queue for all deferred work: resumptions of timed routines and calls scheduled by name.
// Due steps run in order of due time, ties in order of scheduling, so a run is deterministic.
// Work scheduled while the queue runs waits for the next frame's run, even when already due.
class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Takes the routine, runs it to its first wait, and keeps it until it ends or is stopped.
    void start(CallTarget* owner, Routine routine);
    void stopRoutines(CallTarget* owner);
    int liveRoutines(const CallTarget* owner) const;

    void invoke(CallTarget* target, std::string_view name, double due);
    void cancelInvoke(CallTarget* target, std::string_view name);
    void cancelAllInvokes(CallTarget* target);
    bool isInvoking(const CallTarget* target, std::string_view name) const;

    // The target is being destroyed: nothing of it may run again.
    void forget(CallTarget* c);
    // The target moves to another queue (its object went to another scene): its routines and
    // named calls wait there for what is left of their waits, in the same order. A routine that
    // is running at the time (it made the move itself) stays here.
    void transfer(CallTarget* c, Scheduler& to);

    // Runs every step due at `now`.
    void runDue(double now);

    // Used by the awaitables.
    void resumeAt(uint32_t slot, double due);
    void resumeNextFrame(uint32_t slot);
    double now() const { return now_; }
    // The runtime sets the frame's game time before any callback of the frame runs.
    void setNow(double now) { now_ = now; }

    // Steps that will still run: named calls not cancelled, waits of live routines.
    size_t pendingCount() const;

  private:
    struct Slot {
        std::coroutine_handle<Routine::promise_type> handle;
        CallTarget* owner = nullptr;
        uint32_t generation = 0;
        bool alive = false;
        bool running = false;
        bool killed = false;
    };
    struct Entry {
        double due = 0;
        uint64_t seq = 0;
        bool isCall = false;
        uint32_t slot = 0;
        uint32_t generation = 0;
        CallTarget* target = nullptr;
        std::string name;
        bool cancelled = false;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    bool stale(const Entry& e) const;  // cancelled, or its routine has ended
    void push(Entry e);
    void release(uint32_t slot);
    void resume(uint32_t slot);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> heap_;
    std::vector<Entry> incoming_;  // scheduled during a run
    bool running_ = false;
    uint64_t seq_ = 0;
    double now_ = 0;
};

}  // namespace engine
