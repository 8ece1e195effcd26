#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene.h"
#include "game/actors/ProjectileTarget.h"

namespace engine {
class SpriteRenderer;
class AudioSource;
class Collider2D;
struct Sprite;
}  // namespace engine

namespace game {

enum class PlatformMoveType : int32_t;

// The platform a combatant stands on: one of several looks (each with its own collider) and an
// optional motion, straight up and down between two turning heights or along a sine wave.
class PlatformDynamic : public engine::Component, public ProjectileTarget {
  public:
    engine::SpriteRenderer* spr_platform = nullptr;
    float speed = 1.f;
    float posY_max = 0.f;
    float posY_min = 0.f;
    int direction = 1;
    bool isMove = false;
    engine::AudioSource* audioSource = nullptr;
    float distanceUpDown = 1.f;
    float posYBefore = 0.f;
    // The heights its top may travel between (the slot's lane, set with its slot); unbounded
    // until then.
    float laneMin = -1e9f;
    float laneMax = 1e9f;
    PlatformMoveType platformMoveType{};
    int indexPos = 0;
    std::vector<const engine::Sprite*> platformSprs;
    std::vector<engine::Collider2D*> col2d;
    int rd = 0;

    void OnSetup();

    // The hero's platform or an enemy's, by its tag; a projectile's touch knocks on it.
    Struck struckKind() const override;
    void struckBy(const Arrow& by) override;

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;
};

}  // namespace game
