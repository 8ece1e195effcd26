/*
 * Tells the scene, where there is one, when a ticker switches on or off.
 */
#include "engine/scene/FrameTicker.h"

#include "engine/scene/Scene.h"

namespace engine {

void FrameTicker::onEnable() {
    if (Scene* s = scene()) s->setTickerOn(this, true);
}

void FrameTicker::onDisable() {
    if (Scene* s = scene()) s->setTickerOn(this, false);
}

}  // namespace engine
