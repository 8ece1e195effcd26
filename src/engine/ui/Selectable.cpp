/*
 * Keeps a widget's pressed and interactable flags and shows them as a tint on its target graphic.
 * Each change of a flag ends in refreshTint, which derives the colour afresh from both.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::setInteractable(bool i) {
    if (i == interactable_) return;
    interactable_ = i;
    if (!i) {
        pressed_ = false;
        Canvas::releaseCapture(this);
    }
    refreshTint();
}

Graphic* Selectable::targetGraphic() const {
    return target_ ? target_ : gameObject()->getComponent<Graphic>();
}

void Selectable::refreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled wins over pressed. The tint multiplies the graphic's own colour: alpha 0.8 under
    // the default disabledTint draws at 0.8 * 0.5 = 0.4.
    g->setStateTint(!interactable_ ? disabledTint : pressed_ ? pressedTint : Color::white());
}

void Selectable::pointerDown(Vec2) {
    pressed_ = true;
    refreshTint();
}

void Selectable::pointerDrag(Vec2) {}

void Selectable::pointerUp(Vec2, bool) {
    pressed_ = false;
    refreshTint();
}

void Selectable::onEnable() { refreshTint(); }

void Selectable::onDisable() {
    // A widget hidden mid-press forgets the press: no click comes from it later.
    pressed_ = false;
    Canvas::releaseCapture(this);
    refreshTint();
}

}  // namespace engine
