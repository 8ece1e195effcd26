#pragma once
#include "game/battle/ObstaclesBase.h"

namespace engine {
class GameObject;
class AudioSource;
}  // namespace engine

namespace game {

// A swinging object; its animation swings `parrent` and calls playAudio at the turns.
class SwingControler : public ObstaclesBase {
  public:
    engine::GameObject* parrent = nullptr;
    engine::GameObject* eff = nullptr;
    engine::AudioSource* audioSource = nullptr;

    void onDisbleObj() override;
    void playAudio();

  protected:
    void onEnable() override;
};

}  // namespace game
