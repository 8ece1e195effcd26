/*
 * Checks how queued key, pointer and wheel events reach handlers, and what state the input object
 * keeps afterwards. The tests queue events, call dispatchQueued() with a frame number, and compare
 * a shared log of strings with the expected order. Stub handlers write to that log, choose whether
 * to take an event, and can run a callback in the middle of a dispatch to queue more or remove a
 * handler.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"

using namespace engine;

namespace {

// Writes what it saw into a shared log; takes the events it is told to.
struct Handler : InputHandler {
    std::string name;
    int priority = 0;
    bool takes = false;
    std::vector<std::string>* log = nullptr;
    std::function<void()> onFirst;  // runs inside the first event it sees

    int inputPriority() const override { return priority; }
    bool onPointer(const PointerEvent&) override { return seen("p"); }
    bool onKey(const KeyEvent& k) override { return seen("k" + std::to_string(k.key)); }
    bool onWheel(const WheelEvent&) override { return seen("w"); }
    bool seen(const std::string& what) {
        log->push_back(name + ":" + what);
        // std::exchange empties onFirst before the call, so the callback runs once even if it
        // leads back into this handler.
        if (onFirst) std::exchange(onFirst, nullptr)();
        return takes;
    }
};

struct InputFixture : ::testing::Test {
    Input input;
    std::vector<std::string> log;
    Handler make(std::string name, int priority, bool takes) {
        Handler h;
        h.name = std::move(name);
        h.priority = priority;
        h.takes = takes;
        h.log = &log;
        return h;
    }
};

}  // namespace

// The handlers are added as 0, 20, 10 but heard as 20, 10, 0. In the second dispatch popup lets
// the key through, and the single ui line shows that adding ui twice did not register it twice.
TEST_F(InputFixture, HigherPriorityFirstAndTheFirstToTakeAnEventEndsIt) {
    Handler field = make("field", 0, true), ui = make("ui", 10, false), popup = make("popup", 20, true);
    input.addHandler(&field);
    input.addHandler(&popup);
    input.addHandler(&ui);
    input.addHandler(&ui);  // twice is once
    input.queuePointer({PointerEvent::Type::Down, {1, 2}});
    input.dispatchQueued(1);
    EXPECT_EQ(log, (std::vector<std::string>{"popup:p"}));

    log.clear();
    popup.takes = false;
    input.queueKey({32, true});
    input.dispatchQueued(2);
    EXPECT_EQ(log, (std::vector<std::string>{"popup:k32", "ui:k32", "field:k32"}));
}

// Events are queued in the reverse of the order they are delivered in, so the log cannot match by
// accident. Key 7 is queued while key 5 is being handled and must wait for the second dispatch.
TEST_F(InputFixture, KeysThenPointerThenWheelAndAnEventQueuedDuringDispatchWaitsAStep) {
    Handler h = make("h", 0, false);
    h.onFirst = [this] { input.queueKey({7, true}); };
    input.addHandler(&h);
    input.queueWheel({{0, 0}, 1.f});
    input.queuePointer({PointerEvent::Type::Move, {3, 4}});
    input.queueKey({5, true});
    input.dispatchQueued(1);
    EXPECT_EQ(log, (std::vector<std::string>{"h:k5", "h:p", "h:w"}));
    log.clear();
    input.dispatchQueued(2);
    EXPECT_EQ(log, (std::vector<std::string>{"h:k7"}));
}

// second is removed while first handles key 1, so it must miss the rest of that event as well as
// key 2, which was already queued.
TEST_F(InputFixture, AHandlerRemovedDuringDispatchGetsNothingMore) {
    Handler first = make("first", 10, false), second = make("second", 0, false);
    first.onFirst = [this, &second] { input.removeHandler(&second); };
    input.addHandler(&first);
    input.addHandler(&second);
    input.queueKey({1, true});
    input.queueKey({2, true});
    input.dispatchQueued(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first:k1", "first:k2"}));
    // Removed and added again: it is back, in its place by priority.
    log.clear();
    input.addHandler(&second);
    input.queueKey({3, true});
    input.dispatchQueued(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first:k3", "second:k3"}));
}

TEST_F(InputFixture, HeldKeysPointerAndTheLastDevice) {
    input.queueKey({40, true});
    input.queueKey({41, true});
    input.queueKey({40, true});  // a repeat is still one held key
    input.dispatchQueued(1);
    EXPECT_TRUE(input.keyHeld(40));
    EXPECT_TRUE(input.keyHeld(41));
    EXPECT_EQ(input.lastDevice(), InputDevice::Keys);
    // One release has to undo both presses of key 40; counting presses would leave it held.
    input.queueKey({40, false});
    input.queuePointer({PointerEvent::Type::Down, {10, 20}});
    input.dispatchQueued(2);
    EXPECT_FALSE(input.keyHeld(40));
    EXPECT_TRUE(input.keyHeld(41));
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (Vec2{10, 20}));
    EXPECT_EQ(input.lastDevice(), InputDevice::Pointer);
    input.queuePointer({PointerEvent::Type::Up, {11, 21}, kPadPointerId});
    input.dispatchQueued(3);
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.lastDevice(), InputDevice::Pad);
    input.queueKey({13, true, true});
    // Keys are delivered before the wheel, so the wheel decides the last device here.
    input.queueWheel({{0, 0}, -1.f});
    input.dispatchQueued(4);
    EXPECT_EQ(input.lastDevice(), InputDevice::Pointer);  // the wheel came last
}

// The source adds its pointer event during dispatch 2, and that same dispatch must deliver it: the
// observer logs p@2, not p@3. Frame 3 has no events and adds nothing.
TEST_F(InputFixture, TheSourceFillsTheFrameAndTheObserverSeesEachEventWithIt) {
    struct Replay : Input::Source {
        void fill(Input& in, int64_t frame) override {
            if (frame == 2) in.queuePointer({PointerEvent::Type::Down, {5, 5}});
        }
    } replay;
    struct Recorder : Input::Observer {
        std::vector<std::string> seen;
        void pointer(int64_t frame, const PointerEvent&) override {
            seen.push_back("p@" + std::to_string(frame));
        }
        void key(int64_t frame, const KeyEvent& k) override {
            seen.push_back("k" + std::to_string(k.key) + "@" + std::to_string(frame));
        }
    } recorder;
    Handler h = make("h", 0, true);
    input.addHandler(&h);
    input.setSource(&replay);
    input.setObserver(&recorder);
    input.queueKey({9, true});
    input.dispatchQueued(1);
    input.dispatchQueued(2);
    input.dispatchQueued(3);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"k9@1", "p@2"}));
    // The observer sees an event even when a handler takes it.
    EXPECT_EQ(log, (std::vector<std::string>{"h:k9", "h:p"}));
}
