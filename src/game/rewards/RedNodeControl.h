#pragma once
#include <map>
#include <string>

#include "engine/platform.h"
#include "engine/scene.h"
#include "game/core/Enums.h"

namespace engine {
class GameObject;
}

namespace game {

// A red dot on a home screen button: something can be collected in the daily gift calendar or
// among the achievements. Worked out from the stored records alone, when the screen starts and
// whenever its popup closes; a daily-gift dot also follows midnight.
class RedNodeControl : public engine::Component {
  public:
    engine::GameObject* redNode = nullptr;
    RedNodeType type = RedNodeType::dailyGift;
    // Built for every badge, so that either rule can be asked of any badge.
    std::map<std::string, int> indexDayOfWeek;

    void OnRefesh(RedNodeType type);
    bool IsActiveDailyGift();
    bool IsActiveAchievement();
    bool getIndexDay(const engine::LocalDateTime& date) const;
    int GetCurrentValue(Target target) const;

  protected:
    void start() override;
    void update() override;

  private:
    engine::LocalDateTime refreshedOn_;
    int framesToCheck_ = 0;
};

}  // namespace game
