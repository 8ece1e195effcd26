#pragma once
#include <array>
#include <vector>

namespace engine {
class GameObject;
class Animator;
class LineRenderer;
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

class BattleContext;
class Hero;
class ObstaclesBase;
class TrajectoryParrent;
class UIIngame;

// The scene's objects the battle's controller drives, made by the scene and handed over once
// (GameManager::setViews). Any of them may be null in a test's partial scene.
struct BattleViews {
    // The battle's objects (pool, events, sound), made with the controller as their listener.
    BattleContext* battle = nullptr;
    engine::GameObject* _camera = nullptr;
    engine::Animator* camAnim = nullptr;
    // The aim's two markers and the line between them.
    engine::GameObject* dotStart = nullptr;
    engine::GameObject* dotEnd = nullptr;
    engine::LineRenderer* lineDot = nullptr;
    Hero* hero = nullptr;
    engine::GameObject* targetCoinPosition = nullptr;
    engine::Animator* helpGroup = nullptr;
    engine::AudioSource* audioSource = nullptr;
    // The obstacles the levels put up.
    ObstaclesBase* shaw = nullptr;
    ObstaclesBase* wood = nullptr;
    ObstaclesBase* rope = nullptr;
    ObstaclesBase* drill = nullptr;
    ObstaclesBase* shawBlade = nullptr;
    ObstaclesBase* swing = nullptr;
    engine::Image* imgFillProcess = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtNameHero = nullptr;
    engine::Animator* txtNameHeroAnim = nullptr;
    // One dotted path per arrow the bow can load.
    std::vector<TrajectoryParrent*> trajectories;
    UIIngame* ui_Controller = nullptr;
    std::array<engine::Text*, 4> txtCoinSkill{nullptr, nullptr, nullptr, nullptr};
    // The skill buttons' faces: a skill the balance cannot pay for looks switched off (it still
    // answers a press, with the not-enough-coins toast).
    std::array<engine::Image*, 4> imgSkillButtons{nullptr, nullptr, nullptr, nullptr};
    engine::GameObject* ratePopup = nullptr;
    // The reward offered over the result panel when a boss level is won (may be null).
    engine::GameObject* rewardPopup = nullptr;
};

}  // namespace game
