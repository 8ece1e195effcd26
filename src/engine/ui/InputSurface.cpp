/*
 * Follows one pointer from press to release and passes its positions to three events, converted to
 * world points when a camera is set. The id in pointerId_ is the whole press state: -1 means idle,
 * and moves or releases carrying another id return false, unconsumed.
 */
#include "engine/ui/InputSurface.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {

InputSurface::~InputSurface() {
    if (input_) input_->removeHandler(this);
}

Vec2 InputSurface::handed(Vec2 screen) const {
    return worldCamera ? worldCamera->screenToWorldPoint({screen.x, screen.y, 0.f}).xy() : screen;
}

bool InputSurface::onPointer(const PointerEvent& e) {
    using T = PointerEvent::Type;
    switch (e.type) {
        case T::Down:
            if (pressed()) return true;  // a second finger while aiming is ignored
            pointerId_ = e.pointerId;
            pressAt_ = last_ = e.position;
            onPointerDown.invoke(handed(e.position));
            return true;
        case T::Move:
            if (!pressed() || e.pointerId != pointerId_) return false;
            last_ = e.position;
            onPointerDrag.invoke(handed(e.position));
            return true;
        case T::Up:
            if (!pressed() || e.pointerId != pointerId_) return false;
            // Cleared before the event goes out, so a listener already finds pressed() false.
            pointerId_ = -1;
            last_ = e.position;
            onPointerUp.invoke(handed(e.position));
            return true;
    }
    return false;
}

void InputSurface::onEnable() {
    if (Input* in = scene()->input()) {
        // Kept so that disabling and destruction unregister from the same Input; it stays null
        // when the scene has none.
        input_ = in;
        input_->addHandler(this);
    }
}

void InputSurface::onDisable() {
    if (input_) input_->removeHandler(this);
    input_ = nullptr;
    pointerId_ = -1;
}

}  // namespace engine
