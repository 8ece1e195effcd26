#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/scene.h"
#include "game/core/Enums.h"

namespace engine {
class Image;
class Text;
class GameObject;
}  // namespace engine

namespace game {

struct Achievement;
struct CellAchievementDataPrefs;

// One achievement row: icon, description, progress, and the claim button of its next tier.
class AchieCell : public engine::Component {
  public:
    engine::Image* imgAvatar = nullptr;
    engine::Text* txtDescription = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::Image* imgSlider = nullptr;
    engine::Image* imgBtn = nullptr;
    engine::Image* imgAvatarBtn = nullptr;
    engine::Text* txtBtn = nullptr;
    std::array<std::string, 3> sprBtns{"ui/btn_grey", "ui/btn_green", "ui/btn_blue"};
    std::string sprTick = "ui/icon_tick";
    int id = 0;
    ActionProcess actionProcess = ActionProcess::wait;
    engine::GameObject* imgHighlight = nullptr;
    engine::GameObject* redNode = nullptr;
    // Tier pips (optional): one per tier, lit when claimed.
    std::array<engine::Image*, 6> tierPips{};
    // After a claim paid: the popup fills every row again.
    std::function<void()> onClaimed;

    // Fills the row. The progress record is looked up by `id` whenever needed, never kept: the
    // list it lives in grows as records are made.
    void OnShow(int id, const Achievement& achievement, const CellAchievementDataPrefs& data);
    int GetCurrentValue(Target target) const;
    void OnClickBtn();
    void GetGift();

  protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
