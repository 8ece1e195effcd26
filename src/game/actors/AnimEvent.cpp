/*
 * Binds names to methods on awake, so an animation can switch off its own object or the parent;
 * the strings must match the clips' spelling.
 */
#include "game/actors/AnimEvent.h"

#include "engine/scene.h"

namespace game {

void AnimEvent::awake() {
    bindCall("moveDone", [this] { moveDone(); });
    bindCall("disableObj", [this] { disableObj(); });
    bindCall("DisableParrent", [this] { DisableParrent(); });
}

void AnimEvent::disableObj() { gameObject()->setActive(false); }

void AnimEvent::DisableParrent() {
    if (auto* p = transform()->parent()) p->gameObject()->setActive(false);
}

}  // namespace game
