#pragma once
#include <functional>
#include <vector>

#include "game/services/PopupBase.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace game {

class AchieCell;
class DataHolder;
class RedNodeControl;

// The achievements popup: one row per achievement of the table, made once when it is created.
class AchievementPopup : public PopupBase {
  public:
    // Makes one row under the given parent (the row template).
    std::function<AchieCell*(engine::GameObject* parent)> achieCell;
    DataHolder* dataHolder = nullptr;
    engine::Transform* achieParrent = nullptr;
    std::vector<AchieCell*> listsAchie;
    RedNodeControl* redNode = nullptr;

    void OnCreate();
    void onClose() override;

  protected:
    void awake() override;
};

}  // namespace game
