#pragma once
#include <string>
#include <vector>

#include "game/core/E_Behaviour.h"
#include "game/events/BattleEvents.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Holds the battle still while something covers it: an advert, the message dialog, the settings
// popup. It runs on UI time, so it keeps watching while the battle's clock stands; it sets the
// battle scene's time scale to 0 while covered and back to 1 after, and writes the advert's
// shown and closed and the pause's on and off to the event stream. The battle's own delays
// (the opening after a replay's advert) thus count from the advert's close.
class BattlePause : public E_Behaviour {
  public:
    // Popups of the battle whose showing pauses it (the settings popup); the scene's message
    // dialog is found through NotificationPopup::ins.
    engine::GameObject* settingsPopup = nullptr;
    // Other popups that hold the battle while they show (the reward popups).
    std::vector<engine::GameObject*> popups;

    bool paused() const { return paused_; }
    // Looks at what covers the battle now (also done every frame).
    void refresh();

  protected:
    void awake() override;
    void update() override { refresh(); }

  private:
    BattleEvents events_;
    bool dialogOpen() const;
    bool paused_ = false;
    bool advertShown_ = false;
    std::string advertKind_;
};

}  // namespace game
