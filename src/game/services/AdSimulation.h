#pragma once
#include "engine/scene.h"
#include "game/services/AdPlayer.h"
#include "game/services/AdSettings.h"
#include "game/services/SimulatedNetworkA.h"
#include "game/services/SimulatedNetworkB.h"

namespace game {

// Runs our simulated ad networks: owns the advert player and both networks, installs them as
// the game's network client libraries on creation and advances them every frame. It sits on
// the ad facade's object, ahead of the wrappers, so that they find the networks installed.
class AdSimulation : public engine::Component {
  public:
    explicit AdSimulation(const AdSettings& settings = {});
    ~AdSimulation() override;

    AdPlayer player;
    SimulatedNetworkA networkA;
    SimulatedNetworkB networkB;

  protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void uninstall();
};

}  // namespace game
