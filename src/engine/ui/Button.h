#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Calls its onClick listeners, in the order they were added, when a press that began on it is
// released over it while it is interactable.
class Button : public Selectable {
  public:
    Event<> onClick;
    // A click from code (and from tests): the same rules as the pointer's.
    void click();
    void pointerUp(Vec2 screen, bool inside) override;
};

}  // namespace engine
