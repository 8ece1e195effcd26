#pragma once
#include <string>

#include "game/core/E_Behaviour.h"

namespace game {

// The rating prompt: opens the game's store page, or closes. Once the player rated it never
// shows again.
class RateUs : public E_Behaviour {
  public:
    // The store page; a setting. Only https and market links are opened.
    static std::string storeUrl;
    static constexpr const char* kDefaultPackage = "com.bowduel.game";

    void btn_rate();
    void btn_cancel();

    static bool allowedLink(const std::string& url);

  protected:
    void onEnable() override;
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
