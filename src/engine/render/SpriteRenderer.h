#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite in world space at its object's transform (position, rotation, scale; a
// negative scale mirrors), tinted by `color` (alpha included), placed by the sprite's pivot.
class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer() : Renderer(Kind::Sprite) {}
    explicit SpriteRenderer(const Sprite* s) : Renderer(Kind::Sprite), sprite_(s) {}

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* s) {
        sprite_ = s;
        ++changes_;
    }
    void setSprite(std::string_view key);
    Color color() const { return color_; }
    void setColor(Color c) {
        color_ = c;
        ++changes_;
    }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool f) {
        flipX_ = f;
        ++changes_;
    }
    void setFlipY(bool f) {
        flipY_ = f;
        ++changes_;
    }
    // Goes up with every call of the setters above: an animator holding a still pose on this
    // renderer re-sets it only after someone else did (engine/anim, custom tracks).
    const uint32_t* changeCounter() const { return &changes_; }

    // Sprite space (pixels from the sprite's bottom-left, y up) to world: what the backend
    // draws with. Includes the pivot, pixels per unit and the flips.
    Affine2 spriteToWorld() const;
    // Axis-aligned world bounds of the drawn quad; empty (min > max) without a sprite.
    void worldBounds(Vec2& min, Vec2& max) const;

  private:
    const Sprite* sprite_ = nullptr;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
    uint32_t changes_ = 0;
};

}  // namespace engine
