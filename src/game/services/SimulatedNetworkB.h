#pragma once
#include <functional>
#include <string>

#include "game/services/AdSettings.h"
#include "game/services/NetworkBClient.h"

namespace game {

class AdPlayer;

// Our stand-in for network B's client library. It serves one placement, "rewardedVideo": after
// Initialize it loads one advert (in `settings.loadSeconds` of game time, or fails when set so)
// and loads the next one after each show. Watched to the end reports finished, closed early
// skipped, shown while not ready failed.
class SimulatedNetworkB : public NetworkBClient {
  public:
    static constexpr const char* kPlacement = "rewardedVideo";

    explicit SimulatedNetworkB(AdPlayer& player, SimulatedAdSettings settings = {});

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) override;

    void update(float dt);

    SimulatedAdSettings settings;

    bool initialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    int loads() const { return loads_; }

  private:
    void startLoad();
    AdPlayer& player_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    bool loading_ = false;
    bool loaded_ = false;
    float remaining_ = 0.f;
    int loads_ = 0;
};

}  // namespace game
