#pragma once
#include <vector>

#include "game/battle/ObstaclesBase.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Collider2D;
class Animator;
struct Sprite;
}  // namespace engine

namespace game {

// A spinning saw: projectiles glance off it (they react to its "shaw" tag themselves).
class ShawController : public ObstaclesBase {
  public:
    engine::GameObject* impack = nullptr;
    engine::SpriteRenderer* spr = nullptr;
    engine::Collider2D* pcollider = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<const engine::Sprite*> sprite_shaws;

    void onDisbleObj() override;

  protected:
    void onEnable() override;
};

}  // namespace game
