/*
 * Turns a press released over the button into a click.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    if (isActiveAndEnabled() && interactable()) onClick.invoke();
}

void Button::pointerUp(Vec2 screen, bool inside) {
    // Read first, as the base call handles the release.
    bool wasPressed = pressed();
    Selectable::pointerUp(screen, inside);
    if (wasPressed && inside) click();
}

}  // namespace engine
