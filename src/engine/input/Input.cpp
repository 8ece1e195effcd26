/*
 * Delivers queued input once per step: keys first, then pointer events, then wheel turns, whatever
 * order they were queued in across the three kinds. The observer is told of an event first, then
 * the shared state is updated, then handlers are offered it in priority order until one accepts.
 * Handlers are held as raw pointers, so they must be removed before they are destroyed.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <limits>

namespace engine {

void Input::addHandler(InputHandler* h) {
    if (std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end()) return;
    handlers_.push_back(h);
    // Entries removed earlier in this step are null until the next dispatch compacts them.
    auto priority = [](InputHandler* x) { return x ? x->inputPriority() : std::numeric_limits<int>::min(); };
    // Stable, so handlers of equal priority keep the order they were added in. Priorities are read
    // only here; a changed one counts from the next add.
    std::stable_sort(handlers_.begin(), handlers_.end(),
                     [&](InputHandler* a, InputHandler* b) { return priority(a) > priority(b); });
}

void Input::removeHandler(InputHandler* h) {
    auto it = std::find(handlers_.begin(), handlers_.end(), h);
    if (it != handlers_.end()) *it = nullptr;  // removed during dispatch is safe; compacted below
}

bool Input::keyHeld(int key) const {
    return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

void Input::dispatchQueued(int64_t frame) {
    // Runs before the swap, so what the source queues is dispatched in this same step.
    if (source_) source_->fill(*this, frame);
    // Swap into work lists so that handlers may queue events for the next step.
    pointerWork_.swap(pointerQueue_);
    keyWork_.swap(keyQueue_);
    wheelWork_.swap(wheelQueue_);
    for (auto& k : keyWork_) {
        if (observer_) observer_->key(frame, k);
        lastDevice_ = k.pad ? InputDevice::Pad : InputDevice::Keys;
        if (k.down) {
            // A repeated down is stored once but still reaches the handlers.
            if (!keyHeld(k.key)) keysHeld_.push_back(k.key);
        } else {
            keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), k.key), keysHeld_.end());
        }
        // By index, because a handler may add another and reallocate the vector.
        for (size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i] && handlers_[i]->onKey(k)) break;
    }
    for (auto& e : pointerWork_) {
        if (observer_) observer_->pointer(frame, e);
        pointer_ = e.position;
        lastDevice_ = e.pointerId == kPadPointerId ? InputDevice::Pad : InputDevice::Pointer;
        if (e.type == PointerEvent::Type::Down) held_ = true;
        if (e.type == PointerEvent::Type::Up) held_ = false;
        for (size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i] && handlers_[i]->onPointer(e)) break;
    }
    for (auto& w : wheelWork_) {
        if (observer_) observer_->wheel(frame, w);
        lastDevice_ = InputDevice::Pointer;
        for (size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i] && handlers_[i]->onWheel(w)) break;
    }
    // Must be empty before the next swap, or old events would return to the queues.
    pointerWork_.clear();
    keyWork_.clear();
    wheelWork_.clear();
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), nullptr), handlers_.end());
}

}  // namespace engine
