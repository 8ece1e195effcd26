#pragma once
#include <functional>

#include "game/core/E_Behaviour.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

// An obstacle a wave puts between the two sides. The base takes nothing down; the variants do,
// through the two shared steps below.
class ObstaclesBase : public E_Behaviour {
  public:
    virtual void onDisbleObj() {}

  protected:
    bool wantsUpdate() const override { return false; }
    // Standing: its sprite and collider on, the take-down effect hidden.
    static void showStanding(engine::GameObject* impack, engine::SpriteRenderer* spr,
                             engine::Collider2D* collider);
    // Taken down: the effect shows for a second, then what was put up goes away (the obstacle's
    // parent, or the obstacle itself when it stands alone, as the saw blade does).
    void takeDown(engine::GameObject* impack, engine::SpriteRenderer* spr, engine::Collider2D* collider);
    // The hit sound at the player's sound volume.
    static void playHit(engine::AudioSource* audio);
};

}  // namespace game
