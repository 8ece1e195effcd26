/*
 * Computes where a sprite's quad lies in the world. spriteToWorld maps image pixels through pivot,
 * flips and the object's transform, and worldBounds runs the corners through that same matrix.
 */
#include "engine/render/SpriteRenderer.h"

#include <limits>

#include "engine/render/SpriteRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SpriteRenderer::setSprite(std::string_view key) { setSprite(loadSprite(*scene(), key)); }

Affine2 SpriteRenderer::spriteToWorld() const {
    if (!sprite_) return transform()->localToWorld();
    const Sprite& s = *sprite_;
    float k = 1.f / s.pixelsPerUnit;
    // Pixel (px, py) from the bottom-left -> local units around the pivot, flipped about it.
    float sx = flipX_ ? -k : k, sy = flipY_ ? -k : k;
    // The offset uses the signed scale, so a flip mirrors about the pivot. At 200 pixels wide,
    // pivot 0.5 and 100 per unit, the left edge lands at -1, or at +1 with flipX.
    Affine2 local{sx, 0, 0, sy, -s.pivot.x * float(s.width) * sx, -s.pivot.y * float(s.height) * sy};
    return transform()->localToWorld() * local;
}

void SpriteRenderer::worldBounds(Vec2& min, Vec2& max) const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    min = {inf, inf};
    max = {-inf, -inf};
    if (!sprite_) return;
    Affine2 m = spriteToWorld();
    float w = float(sprite_->width), h = float(sprite_->height);
    // Rotation can make any corner the extreme one, so all four are tested.
    for (Vec2 c : {Vec2{0, 0}, Vec2{w, 0}, Vec2{0, h}, Vec2{w, h}}) {
        Vec2 p = m.apply(c);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
}

}  // namespace engine
