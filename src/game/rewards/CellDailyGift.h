#pragma once
#include <array>
#include <string>

#include "engine/scene.h"
#include "game/core/Enums.h"

namespace engine {
class Text;
class Image;
class GameObject;
}  // namespace engine

namespace game {

// One day of the gift calendar: its state's text and the dot for a gift to collect, and (when
// the scene gives them) the cell's look per state and the tick of a claimed day.
class CellDailyGift : public engine::Component {
  public:
    engine::Text* txtStatus = nullptr;
    engine::GameObject* redNode = nullptr;
    engine::Image* imgBg = nullptr;           // optional
    std::array<std::string, 4> sprStates;     // background per state, Wait..Get
    engine::GameObject* tick = nullptr;       // optional, shown on Done
    engine::GameObject* highlight = nullptr;  // optional, shown on Get

    void onShow(TypeOfDaily typeOfDaily);
    TypeOfDaily shown() const { return shown_; }

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    TypeOfDaily shown_ = TypeOfDaily::Wait;
};

}  // namespace game
