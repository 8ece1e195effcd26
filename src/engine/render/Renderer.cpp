#include "engine/render/Renderer.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

// The renderer keeps the registry it listed itself in: it is taken off that one, even where it
// is destroyed with its object (and its scene is no longer reachable).
Renderer::~Renderer() {
    if (registry_) registry_->remove(this);
}

void Renderer::onEnable() {
    registry_ = scene()->renderers();
    if (registry_) registry_->add(this);
}

void Renderer::onDisable() {
    if (registry_) registry_->remove(this);
    registry_ = nullptr;
}

}  // namespace engine
