#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/services/AdSettings.h"
#include "game/services/NetworkAClient.h"

namespace game {

class AdPlayer;

// Our stand-in for network A's client library. Loads finish (or fail, when set so) after
// `settings.loadSeconds` of game time; adverts play on the shared AdPlayer. A rewarded video
// watched to the end reports rewarded, then closed when the player closes it; closed early it
// reports closed only.
class SimulatedNetworkA : public NetworkAClient {
  public:
    explicit SimulatedNetworkA(AdPlayer& player, SimulatedAdSettings settings = {});
    ~SimulatedNetworkA() override;

    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    RewardBasedVideoAd& rewardBasedVideo() override;

    // Advances the loads in progress; called once per frame.
    void update(float dt);

    SimulatedAdSettings settings;

    // What was asked of the network, for tests and the log.
    int interstitialLoads() const { return interstitialLoads_; }
    int videoLoads() const { return videoLoads_; }
    const AdRequest& lastInterstitialRequest() const { return lastInterstitialRequest_; }
    const AdRequest& lastVideoRequest() const { return lastVideoRequest_; }
    const std::string& lastVideoAdUnit() const { return lastVideoAdUnit_; }
    const std::string& lastInterstitialAdUnit() const { return lastInterstitialAdUnit_; }

    class Interstitial;
    class Video;

  private:
    friend class Interstitial;
    friend class Video;
    AdPlayer& player_;
    std::vector<std::weak_ptr<Interstitial>> interstitials_;
    std::unique_ptr<Video> video_;
    int interstitialLoads_ = 0, videoLoads_ = 0;
    AdRequest lastInterstitialRequest_, lastVideoRequest_;
    std::string lastVideoAdUnit_, lastInterstitialAdUnit_;
};

}  // namespace game
