/*
 * Keeps one queue of work ordered by due time, holding both coroutine resumptions and calls made
 * by name on a CallTarget. Each started routine has a slot, and its queue entries name that slot
 * and its generation, so an entry that outlives its routine is recognised and dropped. A routine
 * runs until it awaits, and the awaiter then queues its next resumption here. runDue sets the
 * clock and runs what is due; work queued during that run is held aside until it ends.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Delays are authored in float seconds: 0.3f is 0.30000001, a hair past the 18th frame at 60 per
// second. A step due within this slack of a frame's time runs in that frame, so a delay lands on
// the frame its length names. It is far below a frame (1/60 s), so no step runs a frame early.
constexpr double kDueSlack = 1e-4;
// "Next frame" is just past the slack: never in this frame's run, always in the next one's.
constexpr double kNextFrame = 2 * kDueSlack;
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    auto& p = h.promise();
    if (seconds <= 0.f)
        p.scheduler->resumeNextFrame(p.slot);
    else
        p.scheduler->resumeAt(p.slot, p.scheduler->now() + double(seconds));
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    auto& p = h.promise();
    p.scheduler->resumeNextFrame(p.slot);
}

Scheduler::Scheduler() {
    heap_.reserve(256);
    incoming_.reserve(64);
    slots_.reserve(64);
}

Scheduler::~Scheduler() {
    for (auto& s : slots_)
        if (s.alive && s.handle) s.handle.destroy();
}

// Takes the frame over from the Routine, so from here on the slot decides when it is destroyed. An
// empty Routine is ignored.
void Scheduler::start(CallTarget* owner, Routine routine) {
    auto h = routine.release();
    if (!h) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.handle = h;
    s.owner = owner;
    s.alive = true;
    s.running = false;
    s.killed = false;
    ++s.generation;
    // Set before the first resume, because a wait in the body finds its scheduler and slot through
    // the promise.
    h.promise().scheduler = this;
    h.promise().slot = slot;
    // Like a routine in the engines we learn from, the body runs at once up to its first wait.
    resume(slot);
}

// The running flag makes stopRoutines and forget mark the routine instead of destroying a frame
// that is executing. Once control is back here the frame is suspended, at a wait or at its end,
// and can be released.
void Scheduler::resume(uint32_t slot) {
    Slot& s = slots_[slot];
    auto h = s.handle;
    s.running = true;
    h.resume();
    Slot& after = slots_[slot];  // slots_ may have grown while it ran
    after.running = false;
    if (after.killed || h.done()) release(slot);
}

// Example of the generation check: a routine started at generation 1 queues entries with 1;
// release makes the slot 2 and the next start makes it 3, so the old entries never match the new
// routine.
void Scheduler::release(uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.alive) return;
    if (s.handle) s.handle.destroy();
    s.handle = {};
    s.alive = false;
    s.owner = nullptr;
    s.killed = false;
    ++s.generation;  // queued resumptions of the old routine are now stale
    freeSlots_.push_back(slot);
}

void Scheduler::stopRoutines(CallTarget* owner) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.alive || s.owner != owner) continue;
        if (s.running)
            s.killed = true;  // it is on the stack now; released when it next suspends
        else
            release(i);
    }
}

int Scheduler::liveRoutines(const CallTarget* owner) const {
    int n = 0;
    for (auto& s : slots_)
        if (s.alive && !s.killed && s.owner == owner) ++n;
    return n;
}

// During a run new entries go to incoming_, so a call that queues itself again with a due time
// already reached waits for the next run instead of keeping this one going.
void Scheduler::push(Entry e) {
    e.seq = seq_++;
    if (running_) {
        incoming_.push_back(std::move(e));
        return;
    }
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::resumeAt(uint32_t slot, double due) {
    Slot& s = slots_[slot];
    // A routine stopped during its own step still reaches its next wait; nothing is queued for it,
    // and resume releases it.
    if (s.killed) return;
    Entry e;
    e.due = due;
    e.slot = slot;
    e.generation = s.generation;
    push(std::move(e));
}

void Scheduler::resumeNextFrame(uint32_t slot) { resumeAt(slot, now_ + kNextFrame); }

void Scheduler::invoke(CallTarget* target, std::string_view name, double due) {
    Entry e;
    e.due = due;
    e.isCall = true;
    e.target = target;
    e.name = std::string(name);
    push(std::move(e));
}

// Entries are marked, not erased, which leaves the heap order intact; runDue discards them when
// their time comes.
void Scheduler::cancelInvoke(CallTarget* target, std::string_view name) {
    for (auto& e : heap_)
        if (e.isCall && e.target == target && e.name == name) e.cancelled = true;
    for (auto& e : incoming_)
        if (e.isCall && e.target == target && e.name == name) e.cancelled = true;
}

void Scheduler::cancelAllInvokes(CallTarget* target) {
    for (auto& e : heap_)
        if (e.isCall && e.target == target) e.cancelled = true;
    for (auto& e : incoming_)
        if (e.isCall && e.target == target) e.cancelled = true;
}

bool Scheduler::isInvoking(const CallTarget* target, std::string_view name) const {
    auto match = [&](const Entry& e) {
        return e.isCall && !e.cancelled && e.target == target && e.name == name;
    };
    return std::any_of(heap_.begin(), heap_.end(), match) ||
           std::any_of(incoming_.begin(), incoming_.end(), match);
}

void Scheduler::forget(CallTarget* c) {
    cancelAllInvokes(c);
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].alive && slots_[i].owner == c) {
            if (slots_[i].running)
                slots_[i].killed = true;
            else
                release(i);
        }
}

// Moves the target's queued calls and suspended routines to another scheduler, keeping the time
// each has left. With now_ at 10 here and 3 there, the shift is -7, so an entry due at 12 becomes
// due at 5, still 2 s away. A routine that is running stays behind.
void Scheduler::transfer(CallTarget* c, Scheduler& to) {
    if (&to == this) return;
    const double shift = to.now_ - now_;
    std::vector<Entry> moved;
    auto take = [&](Entry& e) {
        if (stale(e)) return;
        if (e.isCall ? e.target == c : (slots_[e.slot].owner == c && !slots_[e.slot].running)) {
            moved.push_back(e);
            e.cancelled = true;
        }
    };
    for (auto& e : heap_) take(e);
    for (auto& e : incoming_) take(e);
    // push numbers entries afresh, so they are handed over in the order they would have run here.
    std::sort(moved.begin(), moved.end(), [](const Entry& a, const Entry& b) { return Later{}(b, a); });
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.alive || s.owner != c || s.running) continue;
        uint32_t slot;
        if (!to.freeSlots_.empty()) {
            slot = to.freeSlots_.back();
            to.freeSlots_.pop_back();
        } else {
            slot = uint32_t(to.slots_.size());
            to.slots_.push_back({});
        }
        Slot& d = to.slots_[slot];
        d.handle = s.handle;
        d.owner = c;
        d.alive = true;
        d.running = false;
        d.killed = s.killed;
        ++d.generation;
        d.handle.promise().scheduler = &to;
        d.handle.promise().slot = slot;
        // Entries must follow the routine to its new slot and generation, or the other queue would
        // treat them as stale.
        for (auto& e : moved)
            if (!e.isCall && e.slot == i) {
                e.slot = slot;
                e.generation = d.generation;
            }
        s.handle = {};  // the frame lives on in `to`
        // With the handle emptied, release only frees the slot and leaves the frame alone.
        release(i);
    }
    for (auto& e : moved) {
        e.due += shift;
        to.push(std::move(e));
    }
}

bool Scheduler::stale(const Entry& e) const {
    if (e.cancelled) return true;
    if (e.isCall) return false;
    const Slot& s = slots_[e.slot];
    return !s.alive || s.generation != e.generation || s.killed;
}

size_t Scheduler::pendingCount() const {
    size_t n = 0;
    for (auto& e : heap_)
        if (!stale(e)) ++n;
    for (auto& e : incoming_)
        if (!stale(e)) ++n;
    return n;
}

void Scheduler::runDue(double now) {
    now_ = now;
    running_ = true;
    while (!heap_.empty() && heap_.front().due <= now + kDueSlack) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        // Checked as each entry comes up, so a cancel or stop made earlier in this run still takes
        // effect.
        if (stale(e)) continue;
        if (e.isCall) {
            if (!e.target->callBound(e.name))
                Log::error("Invoke: no method named \"{}\" on this component", e.name);
        } else {
            resume(e.slot);
        }
    }
    running_ = false;
    for (auto& e : incoming_) {
        heap_.push_back(std::move(e));
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
    incoming_.clear();
}

}  // namespace engine
