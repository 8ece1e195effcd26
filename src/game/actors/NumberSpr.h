#pragma once
#include <array>

#include "engine/core.h"
#include "game/core/E_Behaviour.h"

namespace engine {
class SpriteRenderer;
class Animator;
struct Sprite;
}  // namespace engine

namespace game {

class BattleContext;

// A floating damage number built from digit sprites: two digits up to 99 ("07"), three up to
// 999, four above. It stays active for life (its "numAnim" ends invisible) and gives itself
// back to the pool 1.5 s after it is shown.
class NumberSpr : public E_Behaviour {
  public:
    std::array<const engine::Sprite*, 10> numSprs{};
    std::array<engine::SpriteRenderer*, 4> sprs{};
    engine::Animator* animator = nullptr;
    // The battle it belongs to; given by the pool that made it.
    BattleContext* battle = nullptr;
    engine::Color colorDefault{1.f, 0.92f, 0.3f, 1.f};
    std::array<float, 2> posX2{-0.125f, 0.125f};
    std::array<float, 3> posX3{-0.25f, 0.f, 0.25f};
    std::array<float, 4> posX4{-0.375f, -0.125f, 0.125f, 0.375f};

    // The largest amount the four digits can show; bigger amounts show this.
    static constexpr int kMaxShown = 9999;
    static constexpr float kLifetime = 1.5f;

    void onShow(int num, engine::Vec3 pos);
    void onShow(int num, engine::Vec3 pos, engine::Color color);

    // The amount as last shown (after clamping), for tests and tools.
    int shownValue() const { return shown_; }

  protected:
    void awake() override;
    bool wantsUpdate() const override { return false; }

  private:
    int shown_ = 0;
    bool showing_ = false;  // shown and not yet given back
};

}  // namespace game
