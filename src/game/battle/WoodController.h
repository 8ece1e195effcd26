#pragma once
#include "game/actors/ProjectileTarget.h"
#include "game/battle/ObstaclesBase.h"

namespace engine {
class Rigidbody2D;
class AudioSource;
class GameObject;
class SpriteRenderer;
class Collider2D;
}  // namespace engine

namespace game {

// A piece of wood on a hinge: projectiles stick in it and spin it.
class WoodController : public ObstaclesBase, public ProjectileTarget {
  public:
    engine::Rigidbody2D* rigBody = nullptr;
    engine::AudioSource* audioSource = nullptr;
    engine::GameObject* impack = nullptr;
    engine::SpriteRenderer* spr = nullptr;
    engine::Collider2D* pcollider = nullptr;

    void onDisbleObj() override;

    Struck struckKind() const override { return Struck::wood; }
    void struckBy(const Arrow& by) override;

  protected:
    void onEnable() override;
};

}  // namespace game
