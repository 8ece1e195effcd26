#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene.h"
#include "game/services/AdRequest.h"
#include "game/services/NetworkAClient.h"

namespace game {

// The wrapper of network A: interstitials and rewarded videos. It sits on the ad facade's
// object and is reached only through AdsManager. On creation it requests the first
// interstitial and the first rewarded video.
class PrimaryAdNetwork : public engine::Component {
  public:
    using Action = std::function<void()>;

    std::shared_ptr<InterstitialAd> interstitial;
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    bool checkReward = false;
    Action success;
    Action fail;
    std::string interstitial_id;
    std::string videoReward_id;

    // The client library this wrapper talks to; when null, the installed one.
    NetworkAClient* client = nullptr;

    PrimaryAdNetwork();
    ~PrimaryAdNetwork() override;

    void RequestInterstitial();
    void RequestRewardBasedVideo();
    AdRequest createAdRequest() const;
    bool InterstitialLoaded() const;
    void ShowInterstitial();
    bool videoReward_isReady() const;
    void onShowVideoReward(Action success, Action fail);

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

  protected:
    void awake() override;
    bool wantsUpdate() const override { return false; }

  private:
    NetworkAClient* Network() const;
    // Handlers hold a weak reference to this: events of an advert that outlives the wrapper
    // reach nothing.
    std::shared_ptr<PrimaryAdNetwork*> self_;
    bool videoHandlersAttached_ = false;
};

}  // namespace game
