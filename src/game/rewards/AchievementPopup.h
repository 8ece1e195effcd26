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

// The achievements popup: one row per achievement of the table, made once when it is created
// and filled again each time it opens and after every claim, since any screen may have moved a
// counter (and a gem reward moves the gem row's).
class AchievementPopup : public PopupBase {
  public:
    // Makes one row under the given parent (the row template).
    std::function<AchieCell*(engine::GameObject* parent)> achieCell;
    DataHolder* dataHolder = nullptr;
    engine::Transform* achieParrent = nullptr;
    std::vector<AchieCell*> listsAchie;
    RedNodeControl* redNode = nullptr;

    void OnCreate();
    // Every row again from the profile and the progress records.
    void refreshRows();
    void onClose() override;

  protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace game
