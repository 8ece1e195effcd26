#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Pointer positions are in logical screen pixels, origin at the top left of the logical field.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    Vec2 position;
    int pointerId = 0;
};

struct KeyEvent {
    int key = 0;  // SDL keycode
    bool down = true;
    bool pad = false;  // sent by a game controller's buttons, not the keyboard
};

// The pointer a game controller's stick drives (the mouse is 0, fingers 1 to 9).
inline constexpr int kPadPointerId = 10;

// What the player last used: the mouse or a finger, the keyboard, or a game controller.
enum class InputDevice { Pointer, Keys, Pad };

// A turn of the mouse wheel (or a two-finger swipe) over a point of the logical screen: `dy`
// notches, positive away from the player (the list under the pointer moves back up).
struct WheelEvent {
    Vec2 position;
    float dy = 0.f;
};

// Takes pointer events; the first handler that accepts one consumes it (UI before the field).
class InputHandler {
  public:
    virtual ~InputHandler() = default;
    virtual int inputPriority() const { return 0; }  // higher sees events first
    virtual bool onPointer(const PointerEvent& e) = 0;
    virtual bool onKey(const KeyEvent&) { return false; }
    virtual bool onWheel(const WheelEvent&) { return false; }
};

// Queues the events of a step and hands them out at the start of the next step.
class Input {
  public:
    void queuePointer(PointerEvent e) { pointerQueue_.push_back(e); }
    void queueKey(KeyEvent e) { keyQueue_.push_back(e); }
    void queueWheel(WheelEvent e) { wheelQueue_.push_back(e); }
    void addHandler(InputHandler* h);
    void removeHandler(InputHandler* h);
    void dispatchQueued(int64_t frame);

    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool keyHeld(int key) const;
    // Told by the last event dispatched (the pad's own pointer and keys count as the pad).
    InputDevice lastDevice() const { return lastDevice_; }

    // Sees every event as it is dispatched, before the handlers (the recorder uses it).
    class Observer {
      public:
        virtual ~Observer() = default;
        virtual void pointer(int64_t frame, const PointerEvent& e) = 0;
        virtual void key(int64_t frame, const KeyEvent& e) = 0;
        virtual void wheel(int64_t /*frame*/, const WheelEvent& /*e*/) {}
    };
    void setObserver(Observer* o) { observer_ = o; }

    // Adds the events of a frame just before they are dispatched (a replay uses it, so that it
    // needs nothing from the loop that steps the runtime).
    class Source {
      public:
        virtual ~Source() = default;
        virtual void fill(Input& input, int64_t frame) = 0;
    };
    void setSource(Source* s) { source_ = s; }

  private:
    std::vector<PointerEvent> pointerQueue_, pointerWork_;
    std::vector<KeyEvent> keyQueue_, keyWork_;
    std::vector<WheelEvent> wheelQueue_, wheelWork_;
    std::vector<InputHandler*> handlers_;
    std::vector<int> keysHeld_;
    Observer* observer_ = nullptr;
    Source* source_ = nullptr;
    Vec2 pointer_;
    bool held_ = false;
    InputDevice lastDevice_ = InputDevice::Pointer;
};

}  // namespace engine
