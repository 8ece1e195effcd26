#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

// A field that turns the pointer into press / drag / release calls (the battle's aiming area).
// It sits below the UI among the input handlers, so it only gets what no canvas took. It
// follows one pointer at a time: from a press, drags and the release of that pointer. Positions
// are logical screen pixels. Deactivating it mid-press drops the press without a release call.
class InputSurface : public Component, public InputHandler {
  public:
    explicit InputSurface(int priority = 0) : priority_(priority) {}
    ~InputSurface() override;

    Event<Vec2> onPointerDown;
    Event<Vec2> onPointerDrag;
    Event<Vec2> onPointerUp;
    // When set, the three events carry points of the world as this camera sees them (the
    // positions kept below stay the screen's).
    const Camera* worldCamera = nullptr;

    bool pressed() const { return pointerId_ >= 0; }
    Vec2 pressPosition() const { return pressAt_; }
    Vec2 lastPosition() const { return last_; }

    int inputPriority() const override { return priority_; }
    bool onPointer(const PointerEvent& e) override;

  protected:
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

  private:
    Vec2 handed(Vec2 screen) const;

    int priority_;
    int pointerId_ = -1;
    Vec2 pressAt_, last_;
    Input* input_ = nullptr;
};

}  // namespace engine
