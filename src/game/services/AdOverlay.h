#pragma once
#include <cstdint>

#include "engine/scene.h"

namespace engine {
class GameObject;
class Text;
class Button;
}  // namespace engine

namespace game {

class AdPlayer;

// The simulated advert in the window: a full-screen cover with a countdown and a close button,
// shown while the advert player has an advert. Closing before the countdown ends forgoes the
// reward.
class AdOverlay : public engine::Component {
  public:
    AdPlayer* player = nullptr;
    engine::GameObject* screen = nullptr;  // the cover; active while an advert plays
    engine::Text* txtTitle = nullptr;
    engine::Text* txtCountdown = nullptr;
    engine::Button* btnClose = nullptr;

    // Brings the cover in line with the player now (also done every frame).
    void refresh();

  protected:
    void start() override;
    void update() override { refresh(); }

  private:
    uint64_t shownAdvert_ = 0;
    int shownSeconds_ = -1;
    bool shownEnd_ = false;
};

}  // namespace game
