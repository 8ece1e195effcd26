/*
 * Loads the image's sprite by key through its scene, and sizes the element to that sprite.
 */
#include "engine/ui/Image.h"

#include "engine/render/SpriteRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setSprite(std::string_view key) { sprite_ = loadSprite(*scene(), key); }

void Image::setNativeSize() {
    if (!sprite_) return;
    auto* rt = gameObject()->getComponent<RectTransform>();
    if (!rt) rt = gameObject()->addComponent<RectTransform>();
    // With both anchors at one point the span is zero, so the size delta alone is the size.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({float(sprite_->width), float(sprite_->height)});
}

}  // namespace engine
