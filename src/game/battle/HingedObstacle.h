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

// An obstacle on a hinge that a striking projectile moves (the rope, the wood): it stands with its
// sprite and collider on, a strike moves its body and plays its hit sound, and it is taken down
// like the saw. The variants say only how a strike moves it.
class HingedObstacle : public ObstaclesBase, public ProjectileTarget {
  public:
    engine::Rigidbody2D* rigBody = nullptr;
    engine::AudioSource* audioSource = nullptr;
    engine::GameObject* impack = nullptr;
    engine::SpriteRenderer* spr = nullptr;
    engine::Collider2D* pcollider = nullptr;

    void onDisbleObj() override;
    void struckBy(const Arrow& by) override;

  protected:
    void onEnable() override;
    // The strike's push on `rigBody` (drawn even without a body, so the random draws stay the same).
    virtual void move(const Arrow& by) = 0;
};

}  // namespace game
