#pragma once
#include <string_view>
#include <vector>

#include "engine/scene.h"

namespace engine {
class SpriteRenderer;
class LineRenderer;
}  // namespace engine

namespace game {

// The shop's full-body preview of a hero: body-part renderers named after their parts, the bow
// and its string. Only the parts are redressed; the bow and string just follow the sorting layer.
class SprCharacterLoad : public engine::Component {
  public:
    std::vector<engine::SpriteRenderer*> sprRens;
    engine::SpriteRenderer* sprWeapon = nullptr;
    engine::SpriteRenderer* sprArrow = nullptr;
    engine::LineRenderer* lineArchery = nullptr;

    // Dresses every part renderer in hero `id`'s images.
    void LoadSpr(int id);
    // The sorting layer of the parts, the bow and the string.
    void SetSortingLayer(std::string_view layer);

    // The two placements of the preview (world units).
    static constexpr float kNormalScale = 0.5f;
    static constexpr float kNormalX = -5.42f, kNormalY = -2.65f;
    static constexpr float kUpgradeScale = 0.35f;
    static constexpr float kUpgradeX = -4.05f, kUpgradeY = -0.85f;
    void NormalView();
    void UpgradeView();

  protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
