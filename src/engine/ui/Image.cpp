#include "engine/ui/Image.h"

#include "engine/render/SpriteRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Image::Image(std::string_view key) : Graphic(Kind::Image, true), sprite_(loadSprite(key)) {}

void Image::setSprite(std::string_view key) { sprite_ = loadSprite(key); }

void Image::setNativeSize() {
    if (!sprite_) return;
    auto* rt = gameObject()->getComponent<RectTransform>();
    if (!rt) rt = gameObject()->addComponent<RectTransform>();
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({float(sprite_->width), float(sprite_->height)});
}

}  // namespace engine
