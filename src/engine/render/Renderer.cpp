#include "engine/render/Renderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

Renderer::~Renderer() {
    if (registered_) RenderRegistry::get().remove(this);
}

void Renderer::onEnable() {
    RenderRegistry::get().add(this);
    registered_ = true;
}

void Renderer::onDisable() {
    RenderRegistry::get().remove(this);
    registered_ = false;
}

}  // namespace engine
